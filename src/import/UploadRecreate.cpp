// 삭제 of every uploader: the table recreation of src/core, told the member's table, boxes and
// sheet layout, so that the copy of the rows it removes loads back through the same uploader.
#include "core/RecreateTable.h"
#include "import/UploaderScreen.h"

using namespace Qt::StringLiterals;

namespace {

RecreateDecl recreateDecl(const Upload::UploaderDecl& u) {
    RecreateDecl d;
    d.table = u.table;
    // The boxes name the table as the member's creation box does ("장비 제원정보 테이블이 ...").
    d.label = u.boxes.created.section(u"테이블이"_s, 0, 0).trimmed();
    if (d.label.isEmpty())
        d.label = u.table;
    for (const Upload::Column& c : u.columns) {
        if (c.sheetTitle.isEmpty())
            break;
        d.copyLayout.append({c.sheetTitle, c.field});
    }
    d.missingQuestion = u.boxes.missingQuestion;
    d.createdText = u.boxes.created;
    d.failedText = u.boxes.probe;
    return d;
}

[[maybe_unused]] const bool hooked = [] {
    UploaderScreen::setRecreateHook([](UploaderScreen& screen) {
        // The copy and the DELETE of a large table show the wait cursor and the progress panel.
        bool shown = false;
        RecreateTable(recreateDecl(screen.decl()), [&screen, &shown](qint64 done, qint64 total) {
            if (done < 0) {
                if (shown)
                    screen.hideProgress();
                shown = false;
                return;
            }
            if (!shown)
                screen.showProgress(UploaderScreen::Work::Delete, total);
            shown = true;
            screen.step(done);
        });
        if (shown)
            screen.hideProgress();
    });
    return true;
}();

} // namespace
