#pragma once
// The components of the "WidgetShowcase" scene, which shows every widget at work.
namespace showcase {
void RegisterWidgetShowcase();
}
