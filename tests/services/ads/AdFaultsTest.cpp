/*
 * Parses comma-separated fault rules into an AdFaults and checks the fields they set, then checks
 * that a refused text leaves even its valid first rule unapplied.
 */
#include <gtest/gtest.h>

#include "services/ads/AdService.h"

namespace Services::Ads {
namespace {

TEST(AdFaultsTest, RulesSetTheirFaults) {
  AdFaults faults;
  EXPECT_EQ(faults.Apply("load=fault:no fill,show=fault"), std::nullopt);
  EXPECT_EQ(faults.loadError, "no fill");
  // A fault given without a text gets the default message.
  EXPECT_EQ(faults.showError, "injected fault");
  EXPECT_FALSE(faults.loadNever);
  EXPECT_EQ(faults.Apply("load=never"), std::nullopt);
  EXPECT_TRUE(faults.loadNever);
}

TEST(AdFaultsTest, AFaultyRuleChangesNothing) {
  // The last text ends in a comma, which makes an empty third rule and is refused for it.
  for (const char* text : {"load", "load=cancel", "show=never", "click=fault", "load=never:x", "show=fault,"}) {
    AdFaults faults;
    const std::optional<std::string> problem = faults.Apply(std::string("load=fault,") + text);
    ASSERT_TRUE(problem.has_value()) << text;
    EXPECT_NE(problem->find("ad faults: rule"), std::string::npos) << *problem;
    EXPECT_EQ(faults.loadError, std::nullopt) << text;
  }
}

}  // namespace
}  // namespace Services::Ads
