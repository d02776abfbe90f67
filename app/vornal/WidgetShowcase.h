#pragma once
// The components of the "WidgetShowcase" scene, which shows every widget at work.
namespace app {
void RegisterWidgetShowcase();
}
