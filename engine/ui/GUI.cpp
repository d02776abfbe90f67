/*
 * Draws textured rectangles, text and buttons into a draw list at once, and keeps no widgets
 * between calls. One shared state holds the list, tint, matrix, skin and the points where pointers
 * went down. BeginPass must come first and EndPass last, with BeginComponent between components to
 * reset tint, matrix and skin. Drawing calls end in the file's own Quad, which applies the matrix,
 * turns top-left GUI points into bottom-left frame pixels and adds to the list; with a null list
 * they return early.
 */
#include "engine/ui/GUI.h"

#include <cmath>
#include <map>

#include "engine/input/Input.h"
#include "engine/ui/GUISkin.h"
#include "engine/render/Screen.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// The product applies `o` first and this matrix second, so the order of factors matters:
// Translate(t) * m moves what m has already mapped.
GUIMatrix GUIMatrix::operator*(const GUIMatrix& o) const {
  GUIMatrix r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

GUIMatrix GUIMatrix::Translate(Vector2 t) {
  GUIMatrix m;
  m.tx = t.x;
  m.ty = t.y;
  return m;
}

GUIMatrix GUIMatrix::Rotate(float degrees) {
  float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  GUIMatrix m;
  m.a = cs;
  m.b = sn;
  m.c = -sn;
  m.d = cs;
  return m;
}

namespace {

struct GuiState {
  UiDrawList* list = nullptr;
  Color color = Color::white();
  GUIMatrix matrix;
  GUISkin* skin = nullptr;
  std::map<int, Vector2> pressedAt;  // GUI point where each held pointer went down
};

GuiState& G() {
  static GuiState g;
  return g;
}

// Built on first use and kept for the rest of the program. BuildStyles is called here directly so
// that the label style is filled before anyone reads it.
GUISkin& DefaultSkin() {
  static GUISkin* skin = [] {
    auto* s = new GUISkin();
    s->BuildStyles();
    return s;
  }();
  return *skin;
}

// Exact comparison is enough, since Translate leaves these four at their initial 1 and 0.
bool Translation(const GUIMatrix& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }

// A GUI point (top-left origin) through the matrix, to frame pixels (bottom-left origin).
Vector2 ToFrame(Vector2 p) {
  // The matrix works with y pointing down, so it has to be applied before the flip.
  Vector2 q = G().matrix * p;
  return {q.x, Screen::height() - q.y};
}

void Quad(const Rect& r, const Rect& uv, const Color& c, Texture2D* tex) {
  // y1 is the lower edge on screen, so the corners go out as bottom-left, top-left, top-right,
  // bottom-right.
  float x1 = r.x + r.width, y1 = r.y + r.height;
  G().list->Quad({ToFrame({r.x, y1}), ToFrame({r.x, r.y}), ToFrame({x1, r.y}), ToFrame({x1, y1})}, uv, c, tex);
}

Vector2 ToGui(Vector2 framePoint) { return {framePoint.x, Screen::height() - framePoint.y}; }

}  // namespace

namespace GUI {

Color color() { return G().color; }
void SetColor(const Color& c) { G().color = c; }
GUIMatrix matrix() { return G().matrix; }
void SetMatrix(const GUIMatrix& m) { G().matrix = m; }

void RotateAroundPivot(float degrees, Vector2 pivot) {
  // The new turn is applied after the current matrix, so the pivot is a plain screen point even
  // when earlier turns are in force. With pivot (100, 50) and 90 degrees, (110, 50) becomes (10,
  // 0), then (0, 10), then (100, 60).
  G().matrix = GUIMatrix::Translate(pivot) * GUIMatrix::Rotate(degrees) * GUIMatrix::Translate(-pivot) * G().matrix;
}

GUISkin& skin() { return G().skin ? *G().skin : DefaultSkin(); }
void SetSkin(GUISkin* s) { G().skin = s; }

void DrawTexture(const Rect& position, Texture2D* image, ScaleMode mode) {
  // A picture without width or height has no aspect ratio and would divide by zero below.
  if (!G().list || !image || image->width() <= 0 || image->height() <= 0) return;
  Rect r = position, uv(0, 0, 1, 1);
  float aspect = float(image->width()) / image->height();
  // A box of zero height takes the picture's own aspect, which avoids the division and crops
  // nothing.
  float boxAspect = position.height != 0 ? position.width / position.height : aspect;
  if (mode == ScaleMode::ScaleToFit) {
    r = FitAspect(position, aspect);
  } else if (mode == ScaleMode::ScaleAndCrop) {
    if (boxAspect > aspect) {
      // The box is filled and the overflow cut evenly from both sides through the texture
      // coordinates. A 200x100 box with a square picture gives a height of 1 / 2 = 0.5 starting at
      // 0.25, the middle half.
      uv.height = aspect / boxAspect;
      uv.y = (1 - uv.height) / 2;
    } else {
      uv.width = boxAspect / aspect;
      uv.x = (1 - uv.width) / 2;
    }
  }
  Quad(r, uv, G().color, image);
}

void DrawTexture(const Rect& position, const AssetRef& image, ScaleMode mode) {
  DrawTexture(position, Texture2D::Find(image), mode);
}

void DrawTextureWithTexCoords(const Rect& position, Texture2D* image, const Rect& texCoords) {
  if (!G().list || !image) return;
  Quad(position, texCoords, G().color, image);
}

void DrawRect(const Rect& position, const Color& c) {
  if (!G().list) return;
  Quad(position, Rect(0, 0, 1, 1), c * G().color, Texture2D::White());
}

void Label(const Rect& position, std::string_view text) { Label(position, text, skin().label); }

void Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  if (!G().list || text.empty() || style.fontSize < 1) return;
  Font* f = Font::For(style.font, style.fontStyle == FontStyle::Bold);
  if (!f) return;
  TextLayout layout = f->Layout(text, style.fontSize, {position.width, position.height}, style.alignment, style.wordWrap);
  Color c = style.textColor * G().color;
  Vector2 origin(position.x, position.y);
  if (Translation(G().matrix)) {
    // Whole pixels keep unturned text crisp.
    Vector2 o = G().matrix * origin;
    origin += Vector2(std::round(o.x) - o.x, std::round(o.y) - o.y);
  }
  for (const GlyphQuad& g : layout.glyphs)
    Quad(Rect(origin.x + g.x0, origin.y + g.y0, g.x1 - g.x0, g.y1 - g.y0), Rect(g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0), c,
         layout.atlas);
}

bool Button(const Rect& position, std::string_view text) {
  bool clicked = false;
  for (const Pointer& p : Input::pointers()) {
    auto it = G().pressedAt.find(p.id);
    // A click needs both the press and the release inside the box. The press point is still there
    // in the release frame because EndPass forgets it only after the components have run. This
    // does not depend on the draw list, so clicks are also reported when nothing is drawn.
    if (p.released && it != G().pressedAt.end() && position.Contains(it->second) && position.Contains(ToGui(p.position)))
      clicked = true;
  }
  bool held = false;
  for (const Pointer& p : Input::pointers())
    if (p.held && position.Contains(ToGui(p.position)) && G().pressedAt.count(p.id)) held = true;
  DrawRect(position, held ? Color(0.25f, 0.25f, 0.28f, 0.9f) : Color(0.12f, 0.12f, 0.14f, 0.85f));
  // A copy, so that centring the caption does not change the skin's shared label style.
  GUIStyle style = skin().label;
  style.alignment = TextAnchor::MiddleCenter;
  Label(position, text, style);
  return clicked;
}

Vector2 CalcSize(std::string_view text, const GUIStyle& style) {
  Font* f = Font::For(style.font, style.fontStyle == FontStyle::Bold);
  return f ? f->Measure(text, style.fontSize) : Vector2();
}

bool Drawing() { return G().list != nullptr; }

void BeginPass(UiDrawList* list) {
  G().list = list;
  for (const Pointer& p : Input::pointers()) {
    // Recorded before any component runs, and with a null list too, so Button can rely on it
    // throughout the pass.
    if (p.pressed) G().pressedAt[p.id] = ToGui(p.position);
  }
  BeginComponent();
}

void EndPass() {
  for (const Pointer& p : Input::pointers())
    if (p.released || !p.held) G().pressedAt.erase(p.id);
  G().list = nullptr;
  BeginComponent();
}

// The list and the press points are left alone, because they belong to the whole pass and not to
// one component.
void BeginComponent() {
  G().color = Color::white();
  G().matrix = GUIMatrix();
  G().skin = nullptr;
}

}  // namespace GUI
}  // namespace engine
