#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/MeshData.h"

namespace bombo {
namespace {

// Every triangle winds counter-clockwise seen from the side its vertices' normals point to, and
// the normals are unit length.
void ExpectOutwardWinding(const MeshData& mesh) {
  ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), mesh.positions.size());
    const glm::vec3 face =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t / 3 << " has no area";
    const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
  }
  for (const auto& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
}

// Every vertex lies in the unit cube round the origin, and the mesh reaches its faces on `axes`.
void ExpectUnitSize(const MeshData& mesh, glm::bvec3 axes) {
  glm::vec3 low(1e9f), high(-1e9f);
  for (const auto& p : mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(low[i], -0.5f - 1e-6f);
    EXPECT_LE(high[i], 0.5f + 1e-6f);
    if (axes[i]) {
      EXPECT_NEAR(low[i], -0.5f, 1e-3f) << "axis " << i;
      EXPECT_NEAR(high[i], 0.5f, 1e-3f) << "axis " << i;
    }
  }
}

TEST(MeshData, TheBallSphereIsRoundAndLean) {
  const MeshData sphere = MeshData::Sphere(16, 10);
  // A software renderer pays per triangle; 25 balls are drawn every frame.
  EXPECT_LE(sphere.TriangleCount(), 400u);
  EXPECT_GE(sphere.TriangleCount(), 200u);
  for (const auto& p : sphere.positions) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
  ExpectOutwardWinding(sphere);
  ExpectUnitSize(sphere, {true, true, true});
}

TEST(MeshData, TheBallsSquareIsTwoTrianglesFacingTheViewer) {
  const MeshData square = MeshData::Square();
  EXPECT_EQ(square.TriangleCount(), 2u);
  ExpectOutwardWinding(square);
  ExpectUnitSize(square, {true, true, false});
}

TEST(MeshData, ABoxHasSixFlatFaces) {
  const MeshData box = MeshData::Box();
  EXPECT_EQ(box.TriangleCount(), 12u);
  ExpectOutwardWinding(box);
  ExpectUnitSize(box, {true, true, true});
  for (std::size_t i = 0; i < box.positions.size(); ++i)
    EXPECT_NEAR(glm::dot(box.positions[i], box.normals[i]), 0.5f, 1e-6f);
}

TEST(MeshData, CylindersAndTubesRunAlongZ) {
  for (const MeshData& mesh : {MeshData::Cylinder(24), MeshData::Tube(24, 0.75f)}) {
    ExpectOutwardWinding(mesh);
    ExpectUnitSize(mesh, {true, true, true});
  }
  // The tube has a bore: no vertex of its ends lies nearer the axis than the bore's radius.
  const MeshData tube = MeshData::Tube(24, 0.75f);
  for (const auto& p : tube.positions) EXPECT_GE(glm::length(glm::vec2(p)), 0.375f - 1e-5f);
  const MeshData cylinder = MeshData::Cylinder(24);
  bool centre = false;
  for (const auto& p : cylinder.positions) centre = centre || glm::length(glm::vec2(p)) < 1e-6f;
  EXPECT_TRUE(centre);  // the cylinder's ends are closed
}

// A hoop: its outer edge on the unit circle, its bore the band's width inside, its depth the whole
// unit; lean enough for the drum's two end rings.
TEST(MeshData, ARingIsAHoopAroundZ) {
  const MeshData ring = MeshData::Ring(48, 8, 0.12f);
  ExpectOutwardWinding(ring);
  ExpectUnitSize(ring, {true, true, true});
  EXPECT_LE(ring.TriangleCount(), 800u);
  for (const auto& p : ring.positions) {
    EXPECT_LE(glm::length(glm::vec2(p)), 0.5f + 1e-5f);
    EXPECT_GE(glm::length(glm::vec2(p)), 0.5f - 0.06f - 1e-5f);
  }
}

TEST(MeshData, TheDrumShellIsAnOpenWall) {
  const MeshData shell = MeshData::DrumShell(48);
  EXPECT_EQ(shell.TriangleCount(), 96u);
  ExpectOutwardWinding(shell);
  ExpectUnitSize(shell, {true, true, true});
  for (const auto& n : shell.normals) EXPECT_NEAR(n.z, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace bombo
