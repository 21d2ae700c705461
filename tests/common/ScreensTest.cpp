/*
 * Shows a registered screen by name and by type, checks that both reach one instance, and that
 * closing it lets go of it.
 */
#include "common/base/Screens.h"
#include "support/ZovekFixture.h"

#include <QLabel>
#include <QCoreApplication>
#include <QEvent>

namespace {
class TDemoScreen_F : public QLabel {
    Q_OBJECT
public:
    TDemoScreen_F() { setText("demo"); }
};
// Constructing this at program start registers the class before the test looks it up.
const Screens::Registrar<TDemoScreen_F> registrar(Screens::WindowKind::OwnWindow);
} // namespace

TEST(ScreensTest, ShowOrCreateKeepsOneInstance) {
    ASSERT_TRUE(Screens::isRegistered("TDemoScreen_F"));
    QWidget* a = Screens::showOrCreate("TDemoScreen_F");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Screens::showOrCreate<TDemoScreen_F>(), a);
    EXPECT_EQ(Screens::find<TDemoScreen_F>(), a);
    a->close(); // closing destroys it
    // Closing only posts the deletion; it is carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Screens::find("TDemoScreen_F"), nullptr);
    EXPECT_EQ(Screens::showOrCreate("TNoSuch_F"), nullptr);
}

#include "ScreensTest.moc"
