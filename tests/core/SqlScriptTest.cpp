/*
 * Checks how a script is split into statements and how a script file is run as one unit. The split
 * cases need no database; the others write a file into the script folder, run it, and compare the
 * return value, the table rows and the recorded message boxes. A script that succeeds is committed
 * whole, while one that fails or is refused leaves no row and puts the reason in its box.
 */
#include "core/DM.h"
#include "core/SqlScript.h"
#include "platform/Paths.h"
#include "support/Hostile.h"
#include "support/ZovekFixture.h"

#include <QFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

TEST(SqlScriptSplit, Cases) {
    // A semicolon ends a statement except inside a quoted literal or a comment. Comments between
    // statements are dropped, but "--" inside quotes stays. COMMIT lines and SET TERM yield no
    // statement; after SET TERM ^ the semicolons in the trigger body no longer split it, and "c;"
    // shows the old terminator back in force.
    const struct {
        const char* script;
        QStringList statements;
    } cases[] = {
        {"select 1 from RDB$DATABASE", {"select 1 from RDB$DATABASE"}},
        {"a;\r\n b ;\n\n", {"a", "b"}},
        {"insert into T values ('x;y', 'it''s -- no comment');",
         {"insert into T values ('x;y', 'it''s -- no comment')"}},
        {"-- heading\nupdate T set A = 1; -- trailing\n/* block; */ delete from T;", {"update T set A = 1", "delete from T"}},
        {"a; COMMIT; b; commit work;", {"a", "b"}},
        {"SET TERM ^ ;\nCREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = 1; END^\nSET TERM ; ^\nc;",
         {"CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = 1; END", "c"}},
        {"-- only a comment\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitSqlScript(QString::fromUtf8(c.script)), c.statements) << c.script;
}

class SqlScriptRun : public ZovekFixture {
protected:
    // Each call truncates and rewrites the same cycle.sql, so an earlier script is gone once a new
    // one is written. The file is flushed and closed when f goes out of scope, before the caller
    // runs the path.
    QString writeScript(const QByteArray& text) {
        Paths::ensureDir(Paths::scriptDir());
        const QString path = Paths::scriptDir() + u"/cycle.sql"_s;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
};

TEST_F(SqlScriptRun, RunsEveryStatementOfThePickedFile) {
    // The picker's answer has to be queued before RunSqlScript asks for a file. The script mixes
    // line endings, a comment and a trigger with its own terminator.
    dialogs().fileAnswers.enqueue(writeScript(
        "-- inspection cycles\n"
        "insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '설비');\r\n"
        "SET TERM ^ ;\n"
        "create trigger TF_PART_BI for TF_PART before insert as begin new.ETC_USE = 'AUT'; end^\n"
        "SET TERM ; ^\n"
        "insert into TF_PART (PART_CD, PART_NM) values ('PART-2', '전기');\n"));
    EXPECT_TRUE(RunSqlScript(u"설비작업관리"_s));
    // PART-0 is left out of the count because a new database already holds that placeholder row.
    EXPECT_EQ(rowCount("select * from TF_PART where PART_CD <> 'PART-0'"), 2);
    // The trigger takes effect once the script is committed.
    exec("insert into TF_PART (PART_CD, PART_NM) values ('PART-3', '건축')");
    EXPECT_EQ(scalar("select ETC_USE from TF_PART where PART_CD = 'PART-3'").toString(), u"AUT"_s);
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, u"설비작업관리 장비 점검주기 업데이트 성공!"_s);
    EXPECT_EQ(boxes[0].caption, u"업데이트 성공"_s);
    EXPECT_EQ(boxes[0].icon, Dialogs::Icon::Information);
}

TEST_F(SqlScriptRun, FailingStatementUndoesTheWholeScriptAndShowsWhy) {
    const QString path = writeScript("insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '설비');\n"
                                     "update NO_SUCH_TABLE set A = 1;\n");
    EXPECT_FALSE(RunSqlScriptFile(path, u"설비이력관리"_s));
    // The first insert is valid by itself, so zero rows shows that it was rolled back with the
    // failing update.
    EXPECT_EQ(rowCount("select * from TF_PART where PART_CD <> 'PART-0'"), 0);
    const auto boxes = dialogs().messages();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(u"설비이력관리 장비 점검주기 업데이트가 실패!\n"_s));
    // Which statement, in Korean; the engine's words are in the log.
    EXPECT_TRUE(boxes[0].text.contains(u"스크립트의 2번째 문장을 실행하지 못했습니다."_s)) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].caption, u"업데이트 에러"_s);
}

TEST_F(SqlScriptRun, CancelledOrEmptyScript) {
    // A null path stands for a cancelled file picker, which ends the run without a box.
    dialogs().fileAnswers.enqueue(QString());
    EXPECT_FALSE(RunSqlScript(u"설비작업관리"_s));
    EXPECT_TRUE(dialogs().messages().isEmpty());

    // Nothing to run is no success.
    EXPECT_FALSE(RunSqlScriptFile(writeScript("-- nothing here\n"), u"설비작업관리"_s));
    // The cancelled run added no box, so the single one here belongs to the empty script.
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"업데이트 에러"_s);
}

// The picked file is read within bounds: a pipe is refused unread, never waited on (run in a child
// process, so that a fault hangs the child only), and so is a file larger than any script.
TEST_F(SqlScriptRun, APipeOrAnOversizedFileIsRefusedUnread) {
    // True in the process that handed the work to a child, which then has nothing left to do; the
    // lines below run in the child.
    if (Hostile::ranInChild(120000))
        return;
    Paths::ensureDir(Paths::scriptDir());
    const QString pipe = Paths::scriptDir() + u"/pipe.sql"_s;
    // No writer ever opens this pipe, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = Paths::scriptDir() + u"/huge.sql"_s;
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 17 * 1024 * 1024 is 17825792 bytes, the size quoted in the expected box and one megabyte
        // over the 16 MB limit.
        ASSERT_TRUE(f.resize(17 * 1024 * 1024)); // sparse: no time spent writing it
    }
    const struct {
        QString path, box;
    } cases[] = {
        {pipe, u"파일을 열 수 없습니다: "_s + pipe},
        {huge, u"SQL 파일이 너무 큽니다 (17825792 바이트, 16 MB까지): "_s + huge},
    };
    for (const auto& c : cases) {
        // Boxes accumulate between cases, so they are cleared to let each case expect exactly one.
        dialogs().clear();
        EXPECT_FALSE(RunSqlScriptFile(c.path, u"설비작업관리"_s));
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].text, u"설비작업관리 장비 점검주기 업데이트가 실패!\n"_s + c.box);
    }
}

// A script written in the Korean code page of older Windows files runs with its Korean intact; one
// whose bytes are neither that nor UTF-8 is refused, nothing of it run.
TEST_F(SqlScriptRun, KoreanOfOlderFilesIsReadAndUnreadableLettersAreRefused) {
    // "설비" in CP949.
    const QByteArray older = "insert into TF_PART (PART_CD, PART_NM) values ('PART-1', '\xBC\xB3\xBA\xF1');\n";
    // 0xBC cannot start a UTF-8 sequence, so these bytes only make sense in the Korean code page.
    EXPECT_TRUE(RunSqlScriptFile(writeScript(older), u"설비작업관리"_s));
    EXPECT_EQ(scalar("select PART_NM from TF_PART where PART_CD = 'PART-1'").toString(), u"설비"_s);

    dialogs().clear();
    // 0xFF occurs in no UTF-8 text and is no CP949 lead byte, so both readings fail.
    const QString path = writeScript("insert into TF_PART (PART_CD, PART_NM) values ('PART-2', '\xFF\xFE\xFF');\n");
    EXPECT_FALSE(RunSqlScriptFile(path, u"설비작업관리"_s));
    EXPECT_EQ(rowCount("select * from TF_PART where PART_CD = 'PART-2'"), 0);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text,
              u"설비작업관리 장비 점검주기 업데이트가 실패!\nSQL 파일의 글자를 읽을 수 없습니다 (UTF-8도 한글 완성형(CP949)도 아닙니다): "_s + path);
}
