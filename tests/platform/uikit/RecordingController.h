/*
 * Wraps a view controller class so that its life-cycle calls can be checked as lines of text.
 * Controllers given the same log write into one vector, which shows the order of calls across all
 * of them, for instance the one leaving against the one arriving.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uikit/UIViewController.h"

namespace testkit {

using Log = std::shared_ptr<std::vector<std::string>>;

inline Log makeLog() {
    return std::make_shared<std::vector<std::string>>();
}

// Writes each life-cycle hook it receives, with its own name and the transition flags that are set, into a
// shared log.
template <class Base = kit::UIViewController>
class Recording : public Base {
  public:
    // The name and log come first; the remaining arguments go on to the constructor of Base.
    template <class... Args>
    Recording(std::string name, Log log, Args&&... args)
        : Base(std::forward<Args>(args)...), name_(std::move(name)), log_(std::move(log)) {}

    // The overrides record and do not call Base, so work that Base does in these hooks is skipped.
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    // A null parent means the controller is being taken out.
    void willMove(const std::shared_ptr<kit::UIViewController>& parent) override {
        note(parent ? "willMove" : "willMove(none)");
    }
    void didMove(const std::shared_ptr<kit::UIViewController>& parent) override {
        note(parent ? "didMove" : "didMove(none)");
    }

    const std::string& name() const { return name_; }

  private:
    // The flags are read while the hook runs. A line looks like "list viewWillDisappear [moving
    // from parent]", with set flags added in the fixed order below.
    void note(const std::string& hook) {
        std::string line = name_ + " " + hook;
        if (this->isMovingFromParent()) line += " [moving from parent]";
        if (this->isMovingToParent()) line += " [moving to parent]";
        if (this->isBeingPresented()) line += " [being presented]";
        if (this->isBeingDismissed()) line += " [being dismissed]";
        log_->push_back(line);
    }

    std::string name_;
    Log log_;
};

using RecordingController = Recording<>;

}  // namespace testkit
