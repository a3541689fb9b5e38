#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace bombo {

// A triangle mesh made in code, in unit size: every shape fits the cube from -0.5 to 0.5, so a
// Visual's size scales it straight to its extents. Round shapes run along z. Triangles wind
// counter-clockwise seen from outside.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<std::uint16_t> indices;

  // How many triangles the mesh has.
  std::size_t TriangleCount() const { return indices.size() / 3; }

  // A square of side 1 in the xy plane, facing -z.
  static MeshData Square();
  // A sphere of diameter 1 in `slices` around z and `stacks` from pole to pole.
  static MeshData Sphere(int slices, int stacks);
  // A cube of side 1 with flat faces.
  static MeshData Box();
  // A closed cylinder of diameter 1 and length 1 along z.
  static MeshData Cylinder(int segments);
  // A hollow cylinder of outer diameter 1 and length 1 along z, its bore `innerRatio` of that.
  static MeshData Tube(int segments, float innerRatio);
  // A ring round z of outer diameter 1 and depth 1, its section a rounded band `bandRatio` of
  // the radius wide: a metal hoop (the drum's end rings).
  static MeshData Ring(int segments, int sides, float bandRatio);
  // The open wall of a cylinder of diameter 1 and length 1 along z, with no ends: a drum's
  // glass, seen from inside through its back faces.
  static MeshData DrumShell(int segments);

 private:
  // Adds a vertex and returns its index.
  std::uint16_t Add(glm::vec3 position, glm::vec3 normal);
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
  // A ring of side wall between z0 and z1 at `radius`, facing outwards (or inwards).
  void Wall(int segments, float radius, bool outwards);
  // A flat ring (or disc, inner 0) at z, facing +z or -z.
  void Cap(int segments, float inner, float outer, float z);
};

}  // namespace bombo
