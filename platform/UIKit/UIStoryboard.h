#pragma once
#include "UIViewController.h"

#include <string>

// A storyboard among the bundle's resources: <name>.storyboard, an XML document
// naming its view controllers by module and class, and the initial one.
//   <document initialViewController="ID"><scenes><scene><objects>
//     <viewController id="ID" customClass="ViewController" customModule="Quillbarrow"/>
//   </objects></scene></scenes></document>
class UIStoryboard {
  public:
    // Null, with the reason in *error, when the file is missing or malformed.
    static std::unique_ptr<UIStoryboard> storyboardWithName(const std::string& name, const NSBundle& bundle,
                                                            std::string* error);
    // Creates the initial controller through its class's initWithCoder:.
    std::shared_ptr<UIViewController> instantiateInitialViewController(std::string* error) const;

  private:
    std::string name_;
    std::string initialClassName_;
    std::map<std::string, std::string, std::less<>> attributes_;
};
