/*
 * Holds one shared registry of storyboards, scenes and segues, and builds view controllers from
 * it. Scenes are registered first, then their segues; make() later runs a scene's factory and
 * arranges for embed segues to run once the view has loaded, while performSegue builds a
 * destination and pushes or presents it. A UIStoryboard object carries only a name, so objects
 * with equal names see the same scenes.
 */
#include "uikit/UIStoryboard.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "uikit/UIAppearance.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

namespace kit {

namespace {

// Stored with its source scene. The container is read only for embed segues.
struct Segue {
    std::string identifier;
    UIStoryboardSegueKind kind;
    std::string destination;
    std::string container;
};

struct Scene {
    UIStoryboard::Factory factory;
    std::vector<Segue> segues;
};

struct Book {
    std::map<std::string, Scene> scenes;
    std::string initial;
};

struct Registry {
    std::map<std::string, Book> books;
    bool strict = false;
};

// Built on first use, which also registers the test reset. The reset calls registry() again, so it
// must not run until this initialiser has finished: re-entering the initialisation of a static is
// undefined behaviour.
Registry& registry() {
    static Registry shared = [] {
        testing::registerReset("kit.uikit.storyboards", [] {
            registry() = Registry{};
            // A new Registry has strict off, so this has to follow the assignment.
            registry().strict = true;
        });
        Registry fresh;
        fresh.strict = testing::isTesting();
        return fresh;
    }();
    return shared;
}

// Uses find, so asking about an unknown storyboard adds no empty entry. The pointer leads into the
// registry: registering other scenes leaves it valid, because std::map entries do not move, but a
// reset does not.
const Scene* findScene(const std::string& storyboard, const std::string& identifier) {
    auto book = registry().books.find(storyboard);
    if (book == registry().books.end()) return nullptr;
    auto scene = book->second.scenes.find(identifier);
    return scene == book->second.scenes.end() ? nullptr : &scene->second;
}

// Returns in lenient mode, so callers still need their own way out after it.
void missing(const std::string& what) {
    if (registry().strict) throw std::logic_error("kit: " + what);
    Console::print("kit: " + what);
}

// Searches depth first and tests a view before its subviews, so the first match in that order
// wins. An empty identifier matches the view passed in.
std::shared_ptr<UIView> findContainer(const std::shared_ptr<UIView>& view, const std::string& identifier) {
    if (!view) return nullptr;
    if (identifier.empty() || view->accessibilityIdentifier() == identifier) return view;
    for (const auto& child : view->subviews()) {
        if (auto found = findContainer(child, identifier)) return found;
    }
    return nullptr;
}

}  // namespace

UIStoryboard::UIStoryboard(std::string name) : name_(std::move(name)) {}

bool UIStoryboard::exists() const {
    auto book = registry().books.find(name_);
    // setInitialScene can create a book that has no scenes, so finding the book is not enough.
    return book != registry().books.end() && !book->second.scenes.empty();
}

void UIStoryboard::registerScene(const std::string& storyboard, const std::string& identifier,
                                 Factory factory) {
    auto& scenes = registry().books[storyboard].scenes;
    if (scenes.count(identifier)) {
        throw std::logic_error("kit: scene \"" + identifier + "\" is registered twice in storyboard \"" +
                               storyboard + "\"");
    }
    scenes[identifier] = Scene{std::move(factory), {}};
}

void UIStoryboard::setInitialScene(const std::string& storyboard, const std::string& identifier) {
    // The scene need not be registered yet. The name is looked up when the screen is made, and an
    // unknown one then gives none without going through missing().
    registry().books[storyboard].initial = identifier;
}

bool UIStoryboard::hasScene(const std::string& storyboard, const std::string& identifier) {
    return findScene(storyboard, identifier) != nullptr;
}

void UIStoryboard::registerSegue(const std::string& storyboard, const std::string& sourceIdentifier,
                                 const std::string& segueIdentifier, UIStoryboardSegueKind kind,
                                 const std::string& destinationIdentifier,
                                 const std::string& containerIdentifier) {
    auto& scenes = registry().books[storyboard].scenes;
    auto scene = scenes.find(sourceIdentifier);
    // The source scene must already be registered; the destination is looked up only when the
    // segue runs.
    if (scene == scenes.end()) {
        throw std::logic_error("kit: segue \"" + segueIdentifier + "\" names the unknown scene \"" +
                               sourceIdentifier + "\"");
    }
    // Identifiers are unique per source scene, so two scenes may share one. Empty identifiers
    // count too: a second unnamed segue on the same scene throws.
    for (const auto& segue : scene->second.segues) {
        if (segue.identifier == segueIdentifier) {
            throw std::logic_error("kit: segue \"" + segueIdentifier + "\" is registered twice on \"" +
                                   sourceIdentifier + "\"");
        }
    }
    scene->second.segues.push_back({segueIdentifier, kind, destinationIdentifier, containerIdentifier});
}

void UIStoryboard::setStrictLookups(bool strict) {
    registry().strict = strict;
}

bool UIStoryboard::strictLookups() {
    return registry().strict;
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController() const {
    auto book = registry().books.find(name_);
    if (book == registry().books.end() || book->second.initial.empty()) return nullptr;
    return make(book->second.initial);
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewController(
    const std::string& identifier) const {
    if (!findScene(name_, identifier)) {
        missing("no scene \"" + identifier + "\" in storyboard \"" + name_ + "\"");
        return nullptr;
    }
    return make(identifier);
}

std::shared_ptr<UIViewController> UIStoryboard::make(const std::string& identifier) const {
    const Scene* scene = findScene(name_, identifier);
    if (!scene || !scene->factory) return nullptr;
    // The factory is copied and embeds worked out before the factory runs. Nothing reads through
    // scene after that, so factory code that changes the registry cannot leave a dangling pointer
    // in use.
    auto factory = scene->factory;
    bool embeds = false;
    for (const auto& segue : scene->segues) embeds = embeds || segue.kind == UIStoryboardSegueKind::embed;
    std::shared_ptr<UIViewController> controller;
    {
        // The inner braces end the deferral as soon as the factory returns, before awakeFromNib().
        UIAppearance::Deferral deferral;
        controller = factory();
    }
    if (!controller) return nullptr;
    // Segue lookups start from the identifier given here, so it must be set before embed segues
    // run.
    controller->setStoryboard(kit::make<UIStoryboard>(name_), identifier);
    if (embeds) {
        // The callback takes the name rather than this, as the view may load after this
        // UIStoryboard is gone.
        std::string name = name_;
        controller->setAfterViewLoad(
            [name](UIViewController& source) { UIStoryboard(name).runEmbedSegues(source); });
    }
    controller->awakeFromNib();
    return controller;
}

void UIStoryboard::runEmbedSegues(UIViewController& source) const {
    const Scene* scene = findScene(name_, source.storyboardIdentifier());
    auto self = source.sharedAs<UIViewController>();
    if (!scene || !self) return;
    // Copied because building children and calling prepare() can run code that changes the
    // registry during the loop.
    auto segues = scene->segues;
    for (const auto& segue : segues) {
        if (segue.kind != UIStoryboardSegueKind::embed) continue;
        auto child = instantiateViewController(segue.destination);
        auto container = findContainer(source.viewIfLoaded(), segue.container);
        // One segue without a child or container is skipped and the rest still run. In strict mode
        // an unknown destination has already thrown.
        if (!child || !container) continue;
        // prepare() comes before child->view(), so the source can configure the child before its
        // view is asked for here. addChild and didMove then bracket the insertion of the view, the
        // order UIKit containment expects.
        source.prepare(kit::make<UIStoryboardSegue>(segue.identifier, self, child, segue.kind), nullptr);
        source.addChild(child);
        auto view = child->view();
        view->setFrame(container->bounds());
        view->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
        container->addSubview(view);
        child->didMove(self);
    }
}

bool UIStoryboard::performSegue(const std::shared_ptr<UIViewController>& source,
                                const std::string& identifier, const Object::Sender& sender) const {
    if (!source) return false;
    const Scene* scene = findScene(name_, source->storyboardIdentifier());
    const Segue* found = nullptr;
    if (scene) {
        for (const auto& segue : scene->segues) {
            if (segue.identifier == identifier) found = &segue;
        }
    }
    // An embed segue counts as not found here, since it runs from the view load instead.
    if (!found || found->kind == UIStoryboardSegueKind::embed) {
        missing("no segue \"" + identifier + "\" from \"" + source->storyboardIdentifier() + "\"");
        return false;
    }
    // Copied because found points into the registry, which the calls below may change.
    Segue segue = *found;
    // Asked before the destination is built, so a refusal creates no screen.
    if (!source->shouldPerformSegue(identifier, sender)) return false;
    auto destination = instantiateViewController(segue.destination);
    if (!destination) return false;
    source->prepare(kit::make<UIStoryboardSegue>(identifier, source, destination, segue.kind), sender);
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(source);
    // A source that is itself a navigation controller pushes onto its own stack; another source
    // uses the one around it. Without either, a show segue is presented like the remaining kinds.
    if (!navigation) navigation = source->navigationController();
    if (segue.kind == UIStoryboardSegueKind::show && navigation) {
        navigation->pushViewController(destination, true);
    } else {
        source->present(destination, true);
    }
    return true;
}

}  // namespace kit
