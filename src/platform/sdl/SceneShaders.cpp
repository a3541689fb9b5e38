#include "platform/sdl/SceneShaders.h"

// The GLSL of the 3D view; ShaderProgram puts the version line of the context's language before
// each.

namespace bombo::scene_shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aLabel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
flat out float vLabel;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vLocal = aPosition;
  vColor = aColor;
  vLabel = aLabel;
  gl_Position = uViewProjection * world;
}
)";

namespace {

// Blinn-Phong with a warm key light, a cool fill and a sky-to-ground ambient. A labelled sphere
// carries its label twice, in a white disc on each of two opposite sides, like a lottery ball,
// its number printed as large as the disc holds two digits, so that a racked ball's reads on a
// wide screen.
const char* const kShading = R"(
uniform vec3 uEye;
uniform sampler2D uLabels;
uniform float uCellSize;

const vec3 kKey = vec3(-0.40, 0.80, -0.45);
const vec3 kFill = vec3(0.70, 0.20, -0.50);

// n: the unit world normal facing the viewer; local: the unit normal in the object's own axes.
vec4 Shade(vec4 base, vec3 n, vec3 world, vec3 local, float label) {
  vec3 v = normalize(uEye - world);
  float shininess = 24.0;
  float gloss = 0.25;
#ifdef LABELS
  if (label >= 0.0) {
    shininess = 90.0;
    gloss = 0.75;
    // The nearer of the poles on -z and +z, and the label's own axes there, so that each reads
    // the right way round from outside.
    vec3 p = local;
    vec2 uv = vec2(p.z < 0.0 ? p.x : -p.x, p.y);
    float r = length(uv);
    float edge = max(fwidth(r), 1e-4);
    float disc = 1.0 - smoothstep(0.70 - edge, 0.70, r);
    float cells = 1.0 / uCellSize;
    vec2 cell = vec2(mod(label, cells), floor(label / cells));
    vec2 inCell = clamp(vec2(0.5 + uv.x / 1.36, 0.5 - uv.y / 1.36), 0.0, 1.0);
    float ink = texture(uLabels, (cell + inCell) * uCellSize).a * disc;
    base.rgb = mix(base.rgb, vec3(0.97, 0.97, 0.95), disc);
    base.rgb = mix(base.rgb, vec3(0.06, 0.06, 0.10), ink);
  }
#endif
  vec3 key = normalize(kKey);
  vec3 h = normalize(key + v);
  float diffuse = max(dot(n, key), 0.0);
  float fill = max(dot(n, normalize(kFill)), 0.0);
  float specular = pow(max(dot(n, h), 0.0), shininess) * gloss * step(0.0, dot(n, key));
  vec3 ambient = mix(vec3(0.16, 0.15, 0.14), vec3(0.34, 0.38, 0.46), n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + diffuse * vec3(0.95, 0.90, 0.82) + fill * vec3(0.18, 0.22, 0.30));
  float alpha = base.a;
#ifdef GLASS
  if (alpha < 1.0) {
    // Glass: more opaque at grazing angles, and highlights that show on the clear parts.
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    alpha = clamp(alpha + fresnel * 0.35 + specular * 2.0, 0.0, 1.0);
    specular *= 2.0;
  }
#endif
  return vec4(lit + vec3(specular), alpha);
}
)";

}  // namespace

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
flat in float vLabel;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  fragColor = Shade(vColor, n, vWorld, normalize(vLocal), vLabel);
}
)";

// See-through meshes lit at their corners: glass is flat and its light changes slowly across a
// face, and a software renderer pays for every line of a fragment shader at every pixel it
// blends, which glass covers a lot of.
const char* const kCornerLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vShade;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
  // The side facing the eye is the one seen.
  if (dot(n, uEye - world.xyz) < 0.0) n = -n;
  vShade = Shade(aColor, n, world.xyz, normalize(aPosition), -1.0);
  gl_Position = uViewProjection * world;
}
)";

const char* const kCornerLitFragment = R"(
in vec4 vShade;
out vec4 fragColor;
void main() {
  fragColor = vShade;
}
)";

// A ball as a square facing the eye, its sphere found per pixel by casting the eye's ray at it:
// perfectly round at any size for two triangles, where a software renderer pays per triangle.
const char* const kBallVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aLabel;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vRay;
flat out vec3 vCentre;
flat out float vRadius;
flat out mat3 vTurn;
flat out vec4 vColor;
flat out float vLabel;
void main() {
  float diameter = length(aModel[0].xyz);
  float radius = 0.5 * diameter;
  vec3 centre = (uView * vec4(aModel[3].xyz, 1.0)).xyz;
  float dist = max(length(centre), radius * 1.001);
  // The square at the centre's depth that just holds the sphere's outline seen from the eye.
  float reach = radius * dist / sqrt(dist * dist - radius * radius);
  vec3 toEye = -centre / dist;
  vec3 side = cross(vec3(0.0, 1.0, 0.0), toEye);
  side = length(side) > 1e-4 ? normalize(side) : vec3(1.0, 0.0, 0.0);
  vec3 up = cross(toEye, side);
  vec3 corner = centre + (side * aPosition.x + up * aPosition.y) * 2.0 * reach;
  vRay = corner;
  vCentre = centre;
  vRadius = radius;
  vTurn = mat3(aModel) / diameter;
  vColor = aColor;
  vLabel = aLabel;
  gl_Position = uProjection * vec4(corner, 1.0);
}
)";

const char* const kBallFragment = R"(
in vec3 vRay;
flat in vec3 vCentre;
flat in float vRadius;
flat in mat3 vTurn;
flat in vec4 vColor;
flat in float vLabel;
uniform mat4 uProjection;
uniform mat4 uViewInverse;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  float along = dot(ray, vCentre);
  float h = along * along - dot(vCentre, vCentre) + vRadius * vRadius;
  if (h < 0.0) discard;
  vec3 hit = ray * (along - sqrt(h));
  vec4 clip = uProjection * vec4(hit, 1.0);
  gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
  vec3 n = normalize(mat3(uViewInverse) * ((hit - vCentre) / vRadius));
  vec3 world = (uViewInverse * vec4(hit, 1.0)).xyz;
  fragColor = Shade(vColor, n, world, transpose(vTurn) * n, vLabel);
}
)";

// The shading, with the label code only where a label can be and the glass code only where
// see-through things are drawn: a software renderer runs every line of a fragment shader for
// every pixel, both sides of a branch, and most meshes carry no label and are opaque.
std::string WithShading(const char* body, bool labels, bool glass) {
  return std::string(labels ? "#define LABELS\n" : "") + (glass ? "#define GLASS\n" : "") +
         kShading + body;
}

}  // namespace bombo::scene_shaders
