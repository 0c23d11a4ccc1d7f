#pragma once

#include <functional>
#include <memory>
#include <string>

#include "uikit/Object.h"
#include "uikit/UIStoryboardSegue.h"

namespace kit {

class UIViewController;

// A storyboard stands for its scenes: each screen file registers a factory under (storyboard, identifier) at
// start, and the storyboard makes screens by identifier. Making one: the factory builds the screen with its
// attributes, the appearance proxies style what it made, the screen learns its storyboard, then
// awakeFromNib(). A storyboard nobody registered is empty.
class UIStoryboard : public Object {
  public:
    using Factory = std::function<std::shared_ptr<UIViewController>()>;

    explicit UIStoryboard(std::string name);

    const std::string& name() const { return name_; }
    // Whether any scene is registered under this name.
    bool exists() const;

    // None when the storyboard has no initial scene.
    std::shared_ptr<UIViewController> instantiateInitialViewController() const;
    // An unknown identifier fails loudly (throws std::logic_error) when lookups are strict, as in tests, and
    // gives none, with a log line, in the program.
    std::shared_ptr<UIViewController> instantiateViewController(const std::string& identifier) const;
    // None as well when the screen is not a T.
    template <class T>
    std::shared_ptr<T> instantiateViewController(const std::string& identifier) const {
        return std::dynamic_pointer_cast<T>(instantiateViewController(identifier));
    }

    // Registration, from each subsystem's registerScenes(). A second registration of an identifier throws
    // std::logic_error, so a clash fails at start.
    static void registerScene(const std::string& storyboard, const std::string& identifier, Factory factory);
    static void setInitialScene(const std::string& storyboard, const std::string& identifier);
    static bool hasScene(const std::string& storyboard, const std::string& identifier);
    // A segue of the source scene; embed segues name the container view by accessibility identifier (empty
    // for the root view). A second registration of the same segue throws std::logic_error.
    static void registerSegue(const std::string& storyboard, const std::string& sourceIdentifier,
                              const std::string& segueIdentifier, UIStoryboardSegueKind kind,
                              const std::string& destinationIdentifier,
                              const std::string& containerIdentifier = {});

    // Strict in tests (the test reset turns it on), lenient in the program.
    static void setStrictLookups(bool strict);
    static bool strictLookups();

    // What UIViewController::performSegue runs.
    bool performSegue(const std::shared_ptr<UIViewController>& source, const std::string& identifier,
                      const Object::Sender& sender) const;

  private:
    std::shared_ptr<UIViewController> make(const std::string& identifier) const;
    void runEmbedSegues(UIViewController& source) const;

    std::string name_;
};

}  // namespace kit
