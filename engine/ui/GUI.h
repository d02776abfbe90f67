#pragma once
// The immediate-mode GUI pass: components draw pictures and labels from OnGUI, in
// screen pixels with the origin at the top-left. It runs once per frame (one
// repaint), after the widgets. The tint, the matrix and the skin are reset before
// each component's OnGUI.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Font.h"

namespace engine {

class Texture2D;
class GUISkin;
class UiDrawList;

enum class FontStyle { Normal, Bold };
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GUIStyle {
  AssetRef font{"font"};  // empty: DejaVu Sans
  int fontSize = 13;      // pixels
  FontStyle fontStyle = FontStyle::Normal;
  Color textColor = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
};

// A 2D affine map of GUI points: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct GUIMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 operator*(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  GUIMatrix operator*(const GUIMatrix& o) const;
  bool operator==(const GUIMatrix&) const = default;
  static GUIMatrix Translate(Vector2 t);
  // Clockwise on screen for positive degrees (y points down).
  static GUIMatrix Rotate(float degrees);
};

namespace GUI {

// Multiplies everything drawn: white with an alpha fades, a colour tints.
Color color();
void SetColor(const Color& c);
GUIMatrix matrix();
void SetMatrix(const GUIMatrix& m);
// Turns what follows about a screen point; turns add up until the matrix is restored.
void RotateAroundPivot(float degrees, Vector2 pivot);

// The current skin; SetSkin(nullptr) goes back to the default one.
GUISkin& skin();
void SetSkin(GUISkin* s);

void DrawTexture(const Rect& position, Texture2D* image, ScaleMode mode = ScaleMode::StretchToFill);
void DrawTexture(const Rect& position, const AssetRef& image, ScaleMode mode = ScaleMode::StretchToFill);
// A region of the picture in texture coordinates (0..1, y up); beyond 1 repeats
// when the picture's wrap mode is Repeat.
void DrawTextureWithTexCoords(const Rect& position, Texture2D* image, const Rect& texCoords);
// A plain filled rectangle.
void DrawRect(const Rect& position, const Color& c);
// Text in the current skin's label style (shared, so a change of it lasts).
void Label(const Rect& position, std::string_view text);
void Label(const Rect& position, std::string_view text, const GUIStyle& style);
// A clickable box with a caption: true on the frame it is clicked.
bool Button(const Rect& position, std::string_view text);
Vector2 CalcSize(std::string_view text, const GUIStyle& style);

// Whether this pass draws anything (not headless): OnGUI code that only draws may
// return at once when it does not.
bool Drawing();
// Driven by the UI system: one pass per frame into `list` (null: nothing is drawn).
void BeginPass(UiDrawList* list);
void EndPass();
void BeginComponent();

}  // namespace GUI
}  // namespace engine
