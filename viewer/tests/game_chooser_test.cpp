#include "viewer/game_chooser.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

records::RifDatabase Database() {
    records::RifDatabase db;
    auto add = [&](const char* black, const char* white, const char* result, const char* t) {
        records::RifGameEntry e;
        e.black = QString::fromUtf8(black);
        e.white = QString::fromUtf8(white);
        e.result = QString::fromUtf8(result);
        e.tournament = QString::fromUtf8(t);
        db.games.push_back(e);
    };
    add("Ann Åberg", "Bo Lind", "1", "Nordic Open");
    add("Bo Lind", "Cecilia Ek", "0.5", "Club Night");
    add("Cecilia Ek", "Ann Åberg", "0", "Nordic Open");
    return db;
}

TEST(GameChooser, ListsEveryGameNarrowsAsTheUserTypesAndEnterChoosesTheFirstShown) {
    const records::RifDatabase db = Database();
    viewer::GameChooser chooser(db, QStringLiteral("games.rif"));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Choose a game - games.rif"));
    ASSERT_EQ(chooser.Model()->rowCount(), 3);
    EXPECT_EQ(chooser.Model()->data(chooser.Model()->index(1, 0), Qt::DisplayRole).toString(),
              QStringLiteral("Bo Lind"));
    EXPECT_EQ(chooser.Chosen(), 0u) << "the first game is chosen at first";

    chooser.show();
    QTest::keyClicks(chooser.Filter(), QStringLiteral("cecilia"));
    EXPECT_EQ(chooser.Model()->rowCount(), 2);
    EXPECT_EQ(chooser.Chosen(), 1u);
    QTest::keyClicks(chooser.Filter(), QStringLiteral(" ek"));
    EXPECT_EQ(chooser.Model()->rowCount(), 2);
    chooser.Filter()->setText(QStringLiteral("club"));
    ASSERT_EQ(chooser.Model()->rowCount(), 1);
    QTest::keyClick(chooser.Filter(), Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.Chosen(), 1u);
}

TEST(GameChooser, NothingMatchingChoosesNothing) {
    const records::RifDatabase db = Database();
    viewer::GameChooser chooser(db, QStringLiteral("games.rif"));
    chooser.Filter()->setText(QStringLiteral("nobody"));
    EXPECT_EQ(chooser.Model()->rowCount(), 0);
    EXPECT_FALSE(chooser.Chosen());
}

}  // namespace
