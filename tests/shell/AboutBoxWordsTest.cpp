#include "support/VisibleWords.h"
#include "platform/Localisation.h"
#include "shell/ABOUTS.h"

#include <QTest>
#include <gtest/gtest.h>

// The about box speaks Korean: its only Latin words are the program's name and version.
TEST(AboutBoxWords, EveryTextIsKorean) {
    Localisation::install();
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QStringList texts = VisibleWords::texts(&box);
    EXPECT_TRUE(texts.join(u'\n').contains(QStringLiteral("모든 권리")));
    const QStringList words = VisibleWords::latinWords(texts, VisibleWords::programWords());
    EXPECT_TRUE(words.isEmpty()) << words.join(u'\n').toStdString();
    QLocale::setDefault(QLocale::c());
}
