/*
 * Runs one save per signal: the object supplies path and flag, the injected service serialises and
 * stores it, and the boolean result picks the log line.
 */
#include "ZarvoApp.DataSaving/Binding/SaveCommand.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeNames.h"
#include "engine/data/TypeRegistry.h"

namespace ZarvoApp::DataSaving::Binding {

namespace {
// The class name without namespace, as the saved type registered it.
std::string ClassName(const Api::ISaveable& data) {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(typeid(data))) return info->shortName;
  std::string name = engine::CppTypeName(typeid(data));
  size_t colon = name.rfind("::");
  // The 2 skips the "::" itself: in "A::B::Item" the last one sits at 4, so substr(6) leaves
  // "Item".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace

void SaveCommand::Execute() {
  if (!Data) {
    engine::Debug::LogError(engine::LogPrefix(SaveCommand::kShortName, "Execute") + "nothing to save!");
    return;
  }
  const std::string path = Data->GetPath();
  const bool isExplicit = Data->IsExplicitSavingEnabled();
  // During a batch JsonFileSaveService returns true once the text is queued; the disk write waits
  // for EndBatch.
  if (Service->Save(path, *Data, isExplicit))
    engine::Debug::Log(ClassName(*Data) + " saved to " + path);
  else
    engine::Debug::LogError("Couldn't save " + ClassName(*Data) + ".");
}

}  // namespace ZarvoApp::DataSaving::Binding
