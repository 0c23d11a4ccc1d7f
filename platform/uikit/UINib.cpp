/*
 * Keeps a registry of nib builders by name and makes fresh objects from them on request.
 * instantiate() runs in a fixed order: build, then connect, then awakeTree() on the top-level
 * views, so views wake with their outlets already set.
 */
#include "uikit/UINib.h"

#include <map>
#include <stdexcept>

#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "uikit/SceneViews.h"
#include "uikit/UIAppearance.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIView.h"

namespace kit {

namespace {

// Built on first use, so registrations made during static initialisation find it ready whatever
// their order. The reset hook is registered once, along with the map.
std::map<std::string, NibContents>& nibs() {
    static std::map<std::string, NibContents> registered = [] {
        testing::registerReset("kit.uikit.nibs", [] { nibs().clear(); });
        return std::map<std::string, NibContents>{};
    }();
    return registered;
}

}  // namespace

UINib::UINib(std::string name) : name_(std::move(name)) {}

void UINib::registerNib(const std::string& name, NibContents contents) {
    if (nibs().count(name)) throw std::logic_error("kit: nib \"" + name + "\" is registered twice");
    nibs()[name] = std::move(contents);
}

bool UINib::exists(const std::string& name) {
    return nibs().count(name) != 0;
}

NibContents::Objects UINib::instantiate(const std::shared_ptr<Object>& owner) const {
    auto it = nibs().find(name_);
    // An entry without a build function counts as unknown.
    if (it == nibs().end() || !it->second.build) {
        std::string what = "kit: no nib \"" + name_ + "\"";
        if (UIStoryboard::strictLookups()) throw std::logic_error(what);
        Console::print(what);
        return {};
    }
    // Works on a copy, so the functions survive if the registry is cleared while they run.
    NibContents contents = it->second;
    NibContents::Objects objects;
    {
        // The braces end the deferral before connect runs.
        UIAppearance::Deferral deferral;
        objects = contents.build(owner);
    }
    if (contents.connect) contents.connect(owner, objects);
    for (auto& object : objects) {
        if (auto view = std::dynamic_pointer_cast<UIView>(object)) awakeTree(view);
    }
    return objects;
}

}  // namespace kit
