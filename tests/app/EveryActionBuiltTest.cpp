// With every module linked, no menu item, tool button or tree node of the main window is left
// greyed for want of its screen or handler.
#include "support/ZovekFixture.h"

#include "common/Screens.h"
#include "shell/ActionTable.h"
#include "shell/ClientMode.h"
#include "shell/UZOVEK.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class EveryActionBuilt : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        ClientMode::setHttpGetter([](const QUrl&, int, QString*) { return false; });
    }
    void TearDown() override {
        Screens::closeAll();
        m_window.reset();
        ClientMode::setHttpGetter({});
        ZovekFixture::TearDown();
    }
    std::unique_ptr<TZOVEK_F> m_window;
};

TEST_F(EveryActionBuilt, NoActionWaitsForItsScreen) {
    m_window = std::make_unique<TZOVEK_F>();
    QStringList missing;
    for (const ActionTable::Action& a : ActionTable::actions()) {
        const QString id = QString::fromLatin1(a.id);
        if (!TZOVEK_F::isAvailable(id))
            missing << id + u" ("_s + QString::fromLatin1(a.screen) + u")"_s;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", "_s).toStdString();
}

} // namespace
