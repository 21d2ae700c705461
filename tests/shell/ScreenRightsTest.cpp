// Screens (the approval pages) ask the main window whether the operator's rights reach one of
// its items.
#include "MainWindowFixture.h"

#include "common/base/Session.h"

class ScreenRightsTest : public MainWindowFixture {};

TEST_F(ScreenRightsTest, ScreensSeeTheRightsTheWindowApplies) {
    addOperator("night", "pw4", "4", {1});
    openMainWindow();
    EXPECT_FALSE(Session::mayUse("ARV_WK_INOUT")); // nobody logged in
    login("night", "pw4");
    EXPECT_TRUE(Session::mayUse("ARV_WK_INOUT"));
    EXPECT_TRUE(Session::mayUse("DataRec"));
    EXPECT_FALSE(Session::mayUse("Databak"));
    EXPECT_FALSE(Session::mayUse("ToolBtn99")); // by the grade
}
