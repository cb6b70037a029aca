#pragma once
#include <UIKit/UIViewController.h>

namespace Quillbarrow {

// The storyboard's initial controller: hosts the app's root view.
class ViewController : public UIViewController {
  public:
    ViewController(std::optional<std::string> nibName,
                   std::shared_ptr<NSBundle> bundle); // initWithNibName:bundle:
    explicit ViewController(NSCoder& coder);          // initWithCoder:

    static const objc::Class& classObject();
    const objc::Class& objcClass() const override { return classObject(); }

  protected:
    void viewDidLoad() override;

  private:
    void embedMainView();
};

} // namespace Quillbarrow
