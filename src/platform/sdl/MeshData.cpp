/*
 * Builds the basic shapes as triangle lists, centred on the origin and one unit across, so that a
 * scale by an object's size gives its real extents. Round shapes have their axis along z. The
 * shape functions add vertices through Add and join them through Triangle by the indices it
 * returns; Wall and Cap append to whatever the mesh already holds, so shapes can be put together
 * from them. Every triangle runs counter-clockwise seen from the side its normals point to, and a
 * new shape should keep to that.
 */
#include "platform/sdl/MeshData.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace bombo {

// Indices are 16 bits wide, so one mesh can address at most 65536 vertices.
std::uint16_t MeshData::Add(glm::vec3 position, glm::vec3 normal) {
  positions.push_back(position);
  normals.push_back(normal);
  return static_cast<std::uint16_t>(positions.size() - 1);
}

void MeshData::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  indices.insert(indices.end(), {a, b, c});
}

// Needs at least 3 slices and 2 stacks to enclose a volume. 16 slices and 8 stacks give 2 + 7 * 16
// = 114 vertices and 224 triangles.
MeshData MeshData::Sphere(int slices, int stacks) {
  MeshData mesh;
  // Rings of vertices from the -z pole to the +z pole; the poles are single vertices.
  const auto south = mesh.Add({0, 0, -0.5f}, {0, 0, -1});
  for (int stack = 1; stack < stacks; ++stack) {
    // The angle is measured from the -z pole, which is why z is minus its cosine below.
    const float polar = glm::pi<float>() * static_cast<float>(stack) / static_cast<float>(stacks);
    for (int slice = 0; slice < slices; ++slice) {
      const float around =
          2.0f * glm::pi<float>() * static_cast<float>(slice) / static_cast<float>(slices);
      const glm::vec3 n{std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around),
                        -std::cos(polar)};
      mesh.Add(n * 0.5f, n);
    }
  }
  const auto north = mesh.Add({0, 0, 0.5f}, {0, 0, 1});
  // Ring 0 starts at index 1, just after the south pole. The remainder makes the slice past the
  // last one reuse the first, closing the seam: with 16 slices, at(1, 16) is 17, the same as at(1,
  // 0).
  auto at = [&](int ring, int slice) {
    return static_cast<std::uint16_t>(1 + ring * slices + (slice % slices));
  };
  // The two poles are wound in opposite slice order, since they are seen from opposite ends.
  for (int slice = 0; slice < slices; ++slice) {
    mesh.Triangle(south, at(0, slice + 1), at(0, slice));
    mesh.Triangle(north, at(stacks - 2, slice), at(stacks - 2, slice + 1));
  }
  // Two triangles for each four-cornered patch between neighbouring rings. With 2 stacks there is
  // a single ring and nothing to fill here.
  for (int ring = 0; ring + 1 < stacks - 1; ++ring) {
    for (int slice = 0; slice < slices; ++slice) {
      mesh.Triangle(at(ring, slice), at(ring, slice + 1), at(ring + 1, slice + 1));
      mesh.Triangle(at(ring, slice), at(ring + 1, slice + 1), at(ring + 1, slice));
    }
  }
  return mesh;
}

// Lies flat in z = 0 and faces -z, so from the +z side its winding is reversed.
MeshData MeshData::Square() {
  MeshData mesh;
  const glm::vec3 facing{0, 0, -1};
  const auto a = mesh.Add({-0.5f, -0.5f, 0}, facing);
  const auto b = mesh.Add({-0.5f, 0.5f, 0}, facing);
  const auto c = mesh.Add({0.5f, 0.5f, 0}, facing);
  const auto d = mesh.Add({0.5f, -0.5f, 0}, facing);
  mesh.Triangle(a, b, c);
  mesh.Triangle(a, c, d);
  return mesh;
}

MeshData MeshData::Box() {
  MeshData mesh;
  // Each face: its normal and two axes spanning it, chosen so that u x v = normal.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  // Corners are not shared between faces, because each face needs its own normal to look flat.
  // That makes 24 vertices instead of 8.
  for (const auto& face : faces) {
    // `c` is the middle of the face, and u and v reach from there to its edges.
    const glm::vec3 n = face[0], u = face[1] * 0.5f, v = face[2] * 0.5f, c = n * 0.5f;
    const auto a = mesh.Add(c - u - v, n);
    const auto b = mesh.Add(c + u - v, n);
    const auto d = mesh.Add(c + u + v, n);
    const auto e = mesh.Add(c - u + v, n);
    mesh.Triangle(a, b, d);
    mesh.Triangle(a, d, e);
  }
  return mesh;
}

// An open band round z, its vertices added in pairs: the even offsets from `first` at z = -0.5,
// the odd ones at z = 0.5.
void MeshData::Wall(int segments, float radius, bool outwards) {
  const auto first = static_cast<std::uint16_t>(positions.size());
  for (int i = 0; i < segments; ++i) {
    const float angle =
        2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 radial{std::cos(angle), std::sin(angle), 0.0f};
    const glm::vec3 normal = outwards ? radial : -radial;
    Add(radial * radius + glm::vec3(0, 0, -0.5f), normal);
    Add(radial * radius + glm::vec3(0, 0, 0.5f), normal);
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<std::uint16_t>(first + 2 * i);
    // The last segment joins back to the first pair: with 8 segments, i = 7 pairs offset 14 with
    // offset 0.
    const auto b = static_cast<std::uint16_t>(first + 2 * ((i + 1) % segments));
    if (outwards) {
      Triangle(a, b, static_cast<std::uint16_t>(b + 1));
      Triangle(a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
    } else {
      // The same two triangles with their order reversed, so that they face the axis as the
      // normals do.
      Triangle(a, static_cast<std::uint16_t>(b + 1), b);
      Triangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1));
    }
  }
}

// Adds its own rim vertices even where a wall already has them at the same place, because the
// normals differ and the edge should look sharp. The sign of `z` decides which way it faces.
void MeshData::Cap(int segments, float inner, float outer, float z) {
  const glm::vec3 normal{0, 0, z > 0 ? 1.0f : -1.0f};
  const bool disc = inner <= 0.0f;
  // A disc is a fan round its centre; a ring pairs an inner and an outer vertex per step.
  const auto centre = disc ? Add({0, 0, z}, normal) : std::uint16_t{0};
  // Taken after the centre is added, so rim indices start past it.
  const auto first = static_cast<std::uint16_t>(positions.size());
  for (int i = 0; i < segments; ++i) {
    const float angle =
        2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 radial{std::cos(angle), std::sin(angle), 0.0f};
    if (!disc) Add(radial * inner + glm::vec3(0, 0, z), normal);
    Add(radial * outer + glm::vec3(0, 0, z), normal);
  }
  // A ring puts its inner vertex at a and its outer one at a + 1, so each step moves on by two.
  const int stride = disc ? 1 : 2;
  for (int i = 0; i < segments; ++i) {
    const auto a = static_cast<std::uint16_t>(first + stride * i);
    const auto b = static_cast<std::uint16_t>(first + stride * ((i + 1) % segments));
    // Counter-clockwise seen from the side the normal points to.
    if (disc) {
      if (z > 0)
        Triangle(centre, a, b);
      else
        Triangle(centre, b, a);
    } else if (z > 0) {
      Triangle(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1));
      Triangle(a, static_cast<std::uint16_t>(b + 1), b);
    } else {
      Triangle(a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
      Triangle(a, b, static_cast<std::uint16_t>(b + 1));
    }
  }
}

// With 8 segments this is 16 wall vertices and two fans of 9, 34 in all.
MeshData MeshData::Cylinder(int segments) {
  MeshData mesh;
  mesh.Wall(segments, 0.5f, true);
  mesh.Cap(segments, 0.0f, 0.5f, 0.5f);
  mesh.Cap(segments, 0.0f, 0.5f, -0.5f);
  return mesh;
}

// `innerRatio` is the hole's share of the outer radius: 0.8 puts the inner wall at 0.4. That wall
// faces the axis, so the inside of the tube is lit and wound as a surface of its own.
MeshData MeshData::Tube(int segments, float innerRatio) {
  MeshData mesh;
  const float inner = 0.5f * innerRatio;
  mesh.Wall(segments, 0.5f, true);
  mesh.Wall(segments, inner, false);
  mesh.Cap(segments, inner, 0.5f, 0.5f);
  mesh.Cap(segments, inner, 0.5f, -0.5f);
  return mesh;
}

MeshData MeshData::Ring(int segments, int sides, float bandRatio) {
  MeshData mesh;
  // A torus whose round section is stretched to fill the depth: `band` across in the radius,
  // the whole depth along z; its outer edge at radius 0.5.
  const float band = 0.5f * bandRatio * 0.5f;
  const float centre = 0.5f - band;
  for (int i = 0; i < segments; ++i) {
    const float around =
        2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 radial{std::cos(around), std::sin(around), 0.0f};
    for (int j = 0; j < sides; ++j) {
      const float turn =
          2.0f * glm::pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
      const glm::vec3 position =
          radial * (centre + band * std::cos(turn)) + glm::vec3(0, 0, 0.5f * std::sin(turn));
      // The normal of the stretched section: its gradient, scaled back by the stretch.
      const glm::vec3 normal =
          glm::normalize(radial * (std::cos(turn) / band) + glm::vec3(0, 0, std::sin(turn) / 0.5f));
      mesh.Add(position, normal);
    }
  }
  // Wraps in both directions, since the surface closes round the ring and round its section.
  auto at = [&](int i, int j) {
    return static_cast<std::uint16_t>((i % segments) * sides + (j % sides));
  };
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < sides; ++j) {
      mesh.Triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      mesh.Triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
  return mesh;
}

// Only the outward wall, with both ends open. Seen from inside, its triangles show their back and
// their normals point away.
MeshData MeshData::DrumShell(int segments) {
  MeshData mesh;
  mesh.Wall(segments, 0.5f, true);
  return mesh;
}

}  // namespace bombo
