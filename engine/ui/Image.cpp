/*
 * Turns an image widget into quads and triangles in screen pixels. Draw combines colour, tint and
 * group alpha, takes the rectangle from the RectTransform and picks one path: nine slices, a
 * radial pie, or a single quad cut down by a horizontal or vertical fill. Shapes are worked out in
 * the rectangle's own units around the pivot, and each corner then goes through the object's
 * transform, so scale and rotation apply to every path alike.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Maps a point of the rectangle to the screen. It holds a reference, so it must not outlive the
// transform; here it lives for one draw.
struct Local {
  const Transform& t;
  Vector2 operator()(float x, float y) const {
    Vector3 w = t.TransformPoint({x, y, 0});
    return {w.x, w.y};
  }
};

UiVertex Vertex(Vector2 p, float u, float v, const Color& c) { return {p.x, p.y, u, v, c.r, c.g, c.b, c.a}; }

// A pie from `origin` sweeping `amount` of a full turn over the rectangle, corners kept exact.
void RadialFill(UiDrawList& list, const Local& at, const Rect& r, float amount, int origin, bool clockwise,
                const Color& c, Texture2D* tex) {
  constexpr float kTurn = 2 * Mathf::PI, kEighth = Mathf::PI / 4;
  const float starts[] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};  // bottom, right, top, left
  // Wraps any origin into 0..3, negative ones too: -1 becomes 3, the left.
  float a0 = starts[((origin % 4) + 4) % 4];
  // Angles grow counter-clockwise with y up, so a clockwise sweep is negative.
  float sweep = amount * kTurn * (clockwise ? -1.0f : 1.0f);
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  auto edge = [&](float a) {
    float dx = std::cos(a), dy = std::sin(a);
    // Dividing by the larger component pushes the point from the circle out to the square: 45
    // degrees gives (1, 1). Sine and cosine are never both zero, so m is not zero.
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return Vector2(dx / m, dy / m);  // on the square [-1, 1]^2
  };
  std::vector<float> angles{a0};
  // The corners the sweep passes, at odd multiples of 45 degrees.
  float step = clockwise ? -kEighth : kEighth;
  float k = clockwise ? std::floor(a0 / kEighth) : std::ceil(a0 / kEighth);
  // Walks in steps of 45 degrees and keeps the odd multiples. A clockwise half turn from the
  // bottom runs from -90 to -270 degrees and picks up -135 and -225, which makes three triangles.
  for (float a = k * kEighth;; a += step) {
    if (clockwise ? a <= a0 + sweep : a >= a0 + sweep) break;
    bool corner = static_cast<long>(std::lround(a / kEighth)) % 2 != 0;
    if (corner && a != a0) angles.push_back(a);
  }
  angles.push_back(a0 + sweep);
  UiVertex center = Vertex(at(cx, cy), 0.5f, 0.5f, c);
  // Neighbouring angles lie on the same side of the rectangle, so the straight outer edge of each
  // triangle follows that side. Without the corner angles a triangle would cut the corner off.
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 p = edge(angles[i]), q = edge(angles[i + 1]);
    UiVertex vp = Vertex(at(cx + p.x * r.width / 2, cy + p.y * r.height / 2), (p.x + 1) / 2, (p.y + 1) / 2, c);
    UiVertex vq = Vertex(at(cx + q.x * r.width / 2, cy + q.y * r.height / 2), (q.x + 1) / 2, (q.y + 1) / 2, c);
    list.Triangle(center, vp, vq, tex);
  }
}

}  // namespace

void Image::Describe(Describer& d) {
  d.Field("sprite", sprite);
  DescribeGraphic(d);
  d.Field("fillMethod", fillMethod);
  d.Field("fillAmount", fillAmount);
  d.Field("fillOrigin", fillOrigin);
  d.Field("fillClockwise", fillClockwise);
  d.Field("preserveAspect", preserveAspect);
  d.Field("border", border);
  d.Field("pixelsPerUnit", pixelsPerUnit);
  d.Op("SetFillAmount", this, &Image::SetFillAmount);
}

// Nine pieces: corners keep their size, edges stretch one way, the middle both ways.
void Image::DrawSliced(UiDrawList& list, const Rect& r, const Color& c, Texture2D* tex) {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  float bl = border[0], bb = border[1], br = border[2], bt = border[3];
  // Borders wider than the rectangle shrink together.
  float sx = std::min(1.0f, r.width / std::max((bl + br) / ppu, 1e-4f));
  float sy = std::min(1.0f, r.height / std::max((bb + bt) / ppu, 1e-4f));
  // Borders are turned from picture pixels into canvas units and shrunk if they do not fit. Two
  // borders of 20 in a width of 30 give sx = 30 / 40 = 0.75, so each becomes 15 wide and the
  // middle column vanishes.
  float xs[4] = {r.x, r.x + bl / ppu * sx, r.x + r.width - br / ppu * sx, r.x + r.width};
  float ys[4] = {r.y, r.y + bb / ppu * sy, r.y + r.height - bt / ppu * sy, r.y + r.height};
  // Texture cuts ignore the shrinking, so a squeezed border still shows its whole strip of the
  // picture.
  float us[4] = {0, bl / tw, 1 - br / tw, 1};
  float vs[4] = {0, bb / th, 1 - bt / th, 1};
  Local at{transform()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips pieces without area, such as those of a zero border.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      list.Quad({at(xs[i], ys[j]), at(xs[i], ys[j + 1]), at(xs[i + 1], ys[j + 1]), at(xs[i + 1], ys[j])},
                Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]), c, tex);
    }
}

// A texture set at run time wins over the sprite. It is a plain pointer that Image never frees.
Texture2D* Image::texture() const { return texture_ ? texture_ : Texture2D::Find(sprite); }

void Image::Draw(UiDrawList& list, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = color * tint();
  c.a *= alpha;
  if (c.a <= 0) return;
  Texture2D* tex = texture();
  Rect r = rt->rect();
  if (preserveAspect && tex && tex->height() > 0 && r.height > 0) r = FitAspect(r, float(tex->width()) / tex->height());
  // Slicing needs a texture, exactly four borders and no fill; otherwise the border is ignored.
  if (tex && border.size() == 4 && fillMethod == "None") return DrawSliced(list, r, c, tex);
  Local at{transform()};
  float amount = Mathf::Clamp01(fillAmount);
  if (fillMethod == "Radial") {
    if (amount > 0) RadialFill(list, at, r, amount, fillOrigin, fillClockwise, c, tex);
    return;
  }
  Rect uv(0, 0, 1, 1);
  if (fillMethod == "Horizontal") {
    float w = r.width * amount;
    // Filling from the far side moves the start by the unfilled part and the texture with it, so
    // the picture is uncovered, not squeezed. A width of 200 at 0.25 gives w = 50, x moved by 150
    // and uv.x = 0.75.
    if (fillOrigin == 1) r.x += r.width - w, uv.x = 1 - amount;
    r.width = w;
    uv.width = amount;
  } else if (fillMethod == "Vertical") {
    float h = r.height * amount;
    if (fillOrigin == 1) r.y += r.height - h, uv.y = 1 - amount;
    r.height = h;
    uv.height = amount;
  }
  if (r.width <= 0 || r.height <= 0) return;
  float x1 = r.x + r.width, y1 = r.y + r.height;
  list.Quad({at(r.x, r.y), at(r.x, y1), at(x1, y1), at(x1, r.y)}, uv, c, tex);
}

}  // namespace engine
