#pragma once
#include "UIView.h"

#include <Foundation/NSBundle.h>
#include <Foundation/NSCoder.h>

#include <optional>
#include <string>

// Owns a view, loaded the first time it is asked for, and its child controllers.
class UIViewController : public UIResponder {
  public:
    UIViewController() = default;
    UIViewController(std::optional<std::string> nibName,
                     std::shared_ptr<NSBundle> bundle); // initWithNibName:bundle:
    explicit UIViewController(NSCoder& coder);          // initWithCoder:

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

    // Asking for the view loads it: `loadView`, then `viewDidLoad`.
    std::shared_ptr<UIView> view();
    bool isViewLoaded() const { return view_ != nullptr; }

    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    UIViewController* parentViewController() const { return parent_; }

    const std::optional<std::string>& nibName() const { return nibName_; }
    const std::shared_ptr<NSBundle>& nibBundle() const { return nibBundle_; }

  protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    void setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }

  private:
    std::shared_ptr<UIView> view_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    UIViewController* parent_ = nullptr;
    std::optional<std::string> nibName_;
    std::shared_ptr<NSBundle> nibBundle_;
};
