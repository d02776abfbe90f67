#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Screen pixels per canvas unit of the outermost canvas above the text. A panel's own
// scale (a scale-in) then scales the laid out glyphs, instead of baking a font and
// re-wrapping the lines at every size it passes through.
float CanvasPixelsPerUnit(const Transform& t) {
  const Canvas* root = nullptr;
  for (const GameObject* g = &t.gameObject(); g; g = g->parent())
    if (const Canvas* c = g->GetComponent<Canvas>()) root = c;
  return std::fabs((root ? root->transform() : t).lossyScale().y);
}

}  // namespace

void Text::Describe(Describer& d) {
  d.Field("text", text);
  d.Field("font", font);
  d.Field("fontSize", fontSize);
  d.Field("fontStyle", fontStyle);
  DescribeGraphic(d);
  d.Field("alignment", alignment);
  d.Field("wrap", wrap);
  d.Field("lineSpacing", lineSpacing);
}

void Text::Draw(UiDrawList& list, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color c = color * tint();
  c.a *= alpha;
  if (c.a <= 0) return;
  const Transform& t = transform();
  float k = CanvasPixelsPerUnit(t);
  int pixels = static_cast<int>(std::lround(fontSize * k));
  if (pixels < 1) return;
  Font* f = Font::For(font, fontStyle == "Bold");
  if (!f) return;
  TextAnchor anchor = TextAnchor::UpperLeft;
  ParseTextAnchor(alignment, anchor);
  Rect r = rt->rect();
  Laid wanted{text, f, pixels, {r.width * k, r.height * k}, anchor, wrap, lineSpacing};
  if (!(wanted == laid_)) {
    layout_ = f->Layout(text, pixels, wanted.box, anchor, wrap, lineSpacing);
    laid_ = std::move(wanted);
  }
  const TextLayout& layout = layout_;
  float top = r.y + r.height;
  auto at = [&](float x, float y) {
    Vector3 w = t.TransformPoint({x, y, 0});
    return Vector2(w.x, w.y);
  };
  // Unrotated text sits on whole pixels, so it stays crisp.
  Vector2 snap;
  Quaternion q = t.rotation();
  if (std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) < 1e-6f) {
    Vector2 o = at(r.x, top);
    snap = Vector2(std::round(o.x) - o.x, std::round(o.y) - o.y);
  }
  for (const GlyphQuad& g : layout.glyphs) {
    float x0 = r.x + g.x0 / k, x1 = r.x + g.x1 / k;
    float yTop = top - g.y0 / k, yBottom = top - g.y1 / k;
    list.Quad({at(x0, yBottom) + snap, at(x0, yTop) + snap, at(x1, yTop) + snap, at(x1, yBottom) + snap},
              Rect(g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0), c, layout.atlas);
  }
}

}  // namespace engine
