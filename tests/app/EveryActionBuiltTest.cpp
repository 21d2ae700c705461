// With every module linked, no menu item, tool button or tree node of the main window is left
// greyed for want of its screen or handler.
#include "ScreenOpening.h"

using namespace Qt::StringLiterals;

namespace {

class EveryActionBuilt : public ScreenOpening::ProgramFixture {};

TEST_F(EveryActionBuilt, NoActionWaitsForItsScreen) {
    QStringList missing;
    for (const ActionTable::Action& a : ActionTable::actions()) {
        const QString id = QString::fromLatin1(a.id);
        if (!TZOVEK_F::isAvailable(id))
            missing << id + u" ("_s + QString::fromLatin1(a.screen) + u")"_s;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", "_s).toStdString();
}

} // namespace
