#pragma once
// The company logo in a report's picture, read once per window: the run object that holds this
// lives as long as its window, and the first page header ever printed reads the logo. A company
// without a logo, or one that cannot be read (GetLogotipoEmpresa swallows its errors), leaves the
// picture as it is and is not tried again in that window. A hidden picture reads nothing.

namespace korva::report {
class Image;
}

namespace korva::reports {

class LogoOnce {
 public:
  void load(report::Image& picture);

 private:
  bool tried_ = false;
};

}  // namespace korva::reports
