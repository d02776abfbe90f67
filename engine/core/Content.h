#pragma once
// Scenes and templates from JSON under content/: content/scenes/NAME.json and
// content/templates/NAME.json. Every error names the file, the object path and
// the field.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace Content {

void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();
std::filesystem::path Resolve(const std::string& relative);
// A path as messages show it: from the folder that holds the content folder.
std::string Shown(const std::filesystem::path& p);

// Checks an asset reference; returns an error text, empty when the asset is fine.
using AssetCheck = std::function<std::string(const std::string& path)>;
// Assets of a kind with no check registered must be files under content/.
void RegisterAssetKind(const std::string& kind, AssetCheck check);
// Runs on every object of a file (hidden ones too, in hierarchy order) after the file's
// objects are built and linked; appends one line per problem (a button bound to an
// operation that does not exist, ...).
using Validator = std::function<void(GameObject& g, std::vector<std::string>& errors)>;
void AddValidator(Validator v);

// Builds the scene's objects, resolves every reference, then adds them to the
// world and activates them. Nothing is added when the file has an error.
void LoadScene(const std::string& name);
// The template's prototype, loaded once and kept out of the scene.
GameObject* Template(const std::string& name);
void ClearTemplates();
// Builds a scene's objects and discards them, starting none; the first error is thrown.
void CheckScene(const std::string& name);
// Loads every scene and template without starting any; one line per error.
std::vector<std::string> CheckAll();
// True while CheckAll runs, for asset checks that look deeper there than a run needs.
bool Checking();
// Builds objects from JSON text, for tests; `file` names it in messages.
std::vector<GameObject*> LoadSceneText(const std::string& text, const std::string& file);

}  // namespace Content
}  // namespace engine
