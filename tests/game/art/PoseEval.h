/*
 * Turns an animation time into one world transform per bone: each bone starts from its setup
 * values, its timelines are sampled and combined with them, and the result is multiplied onto the
 * parent's transform. Bones are handled in the order the document lists them, so a parent has to
 * come before its children. The evaluator holds only a reference to the parsed document, which
 * must outlive it.
 */
#pragma once
// Test helper: evaluates a skeleton file's pose at a time with plain forward kinematics, read
// straight from the JSON, so content tests can check and draw poses on their own.

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace torvik::test {

struct Affine {
  double A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;  // x' = A x + C y + Tx, y' = B x + D y + Ty

  // The right operand acts on a point first, so parent * local goes from bone space through the
  // parent to the world.
  Affine operator*(const Affine& n) const {
    return {A * n.A + C * n.B, B * n.A + D * n.B,        A * n.C + C * n.D,
            B * n.C + D * n.D, A * n.Tx + C * n.Ty + Tx, B * n.Tx + D * n.Ty + Ty};
  }
  void Apply(double x, double y, double& ox, double& oy) const {
    ox = A * x + C * y + Tx;
    oy = B * x + D * y + Ty;
  }
  // Scale acts first, then rotation, then the move. With 90 degrees and scale 1, the point (1, 0)
  // lands on (x, y + 1).
  static Affine Local(double x, double y, double rotDeg, double sx, double sy) {
    const double r = rotDeg * M_PI / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
  }
};

class PoseEval {
 public:
  explicit PoseEval(const nlohmann::json& doc) : _doc(doc) {}

  // World transform of every bone, by name, at `time` of `anim` (empty anim: setup pose).
  std::map<std::string, Affine> Bones(const std::string& anim, double time) const {
    std::map<std::string, Affine> world;
    const nlohmann::json* timelines = nullptr;
    if (!anim.empty() && _doc["animations"].contains(anim) &&
        _doc["animations"][anim].contains("bones")) {
      timelines = &_doc["animations"][anim]["bones"];
    }
    for (const auto& b : _doc["bones"]) {
      const std::string name = b["name"];
      double x = b.value("x", 0.0), y = b.value("y", 0.0), rot = b.value("rotation", 0.0);
      double sx = b.value("scaleX", 1.0), sy = b.value("scaleY", 1.0);
      if (timelines && timelines->contains(name)) {
        const auto& tl = (*timelines)[name];
        // Rotation and translation keys are offsets added to the setup pose, while scale keys
        // multiply it.
        if (tl.contains("rotate")) rot += Sample(tl["rotate"], time, "value", "value")[0];
        if (tl.contains("translate")) {
          auto v = Sample(tl["translate"], time, "x", "y");
          x += v[0];
          y += v[1];
        }
        if (tl.contains("scale")) {
          auto v = Sample(tl["scale"], time, "x", "y");
          sx *= v[0];
          sy *= v[1];
        }
      }
      const Affine local = Affine::Local(x, y, rot, sx, sy);
      // Looking up a parent that has not been placed yet would insert an identity transform, hence
      // the need for parents first.
      world[name] = b.contains("parent") ? world[b["parent"].get<std::string>()] * local : local;
    }
    return world;
  }

  // Times outside the keys hold the nearest end key. In between, the earlier key's curve shapes
  // the blend: "smooth" turns a quarter of the way into 0.15625, and "stepped" keeps the earlier
  // value until the next key.
  static std::vector<double> Sample(const nlohmann::json& keys, double t, const char* k1,
                                    const char* k2) {
    auto val = [&](const nlohmann::json& k) {
      return std::vector<double>{k.value(k1, 0.0), k.value(k2, 0.0)};
    };
    if (keys.empty()) return {0, 0};
    if (t <= keys.front()["time"].get<double>()) return val(keys.front());
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const double t0 = keys[i]["time"], t1 = keys[i + 1]["time"];
      if (t >= t0 && t < t1) {
        double f = t1 > t0 ? (t - t0) / (t1 - t0) : 0.0;
        const std::string curve = keys[i].value("curve", "linear");
        if (curve == "stepped")
          f = 0;
        else if (curve == "smooth")
          f = f * f * (3 - 2 * f);
        auto a = val(keys[i]), b = val(keys[i + 1]);
        return {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f};
      }
    }
    return val(keys.back());
  }

 private:
  const nlohmann::json& _doc;
};

}  // namespace torvik::test
