#pragma once
// A self-check of the games service: signs in, lists the achievements and completes "Achievement01",
// writing each step to the log. No other script uses it.

#include "frame/script.h"

namespace hl {

class SocialExample final : public Script<SocialExample> {
  public:
    static void describe(ClassBuilder<SocialExample>& c) { c.name("SocialExample"); }
    void onStart() override;

  private:
    void ProcessAuthentication(bool success);
    void ReportAchievement();
};

}  // namespace hl
