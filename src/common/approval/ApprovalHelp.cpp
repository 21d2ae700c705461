// The fixed lines of the approval pages' help tabs, the same on every approval page.
#include "common/approval/Approval.h"

using namespace Qt::StringLiterals;

namespace Approval {

// A tab outside 0 to 2 gives an empty heading, just as HelpLines gives an empty list for it.
QString HelpHeading(int tab) {
    static const QStringList headings{u"인쇄요령"_s, u"결재요령"_s, u"보류/반려 요령"_s};
    return headings.value(tab);
}

// The lists are built on the first call and kept; callers receive implicitly shared copies, so
// changing a returned list leaves these texts alone.
QStringList HelpLines(int tab) {
    // Each entry is one line of the tab. A long sentence continues in the next entry and leading
    // blanks make the indent, so lengthening a line means moving words on by hand.
    static const QStringList printing{
        u""_s,
        u" 1. 인쇄할 프로그램을 기동하여 인쇄탭으로 이동하거나 매인메뉴의 결재관리 "_s,
        u"    메뉴에서 결재할 항목을 선택한다."_s,
        u""_s,
        u" 2. 결재완료 On/Off 체크박스에 보이기를 체크하고 최종결재 까지 결재된 항목"_s,
        u"    이 보이도록 결재대기 List에 로드한다."_s,
        u""_s,
        u" 3. 결재대기 List에서 인쇄할 항목을 선택후 마우스로 더블클릭한다."_s,
        u""_s,
        u" 4. 미리보기버튼을 누르고 인쇄 화면으로 이동한다."_s,
        u""_s,
        u" 5. 인쇄화면 상단 우측에 프린터 아이콘을 마우스로 클릭하면 인쇄할 수 있다."_s,
        u""_s,
        u" 6. 인쇄옵션"_s,
        u"    좌측부터 화면확대(소),(중),(대) -> 좌측마지막 페이지 -> 우측마지막 페이지"_s,
        u"    ->좌측으로1페이지가기 -> 우측으로 1페이지 가기 -> 인쇄셋업 -> 인쇄 -> "_s,
        u"    인쇄파일저장 -> 인쇄파일 열기"_s,
    };
    // The first part is for the author, the second for approvers, who look for rows without [Y]
    // under their own title.
    static const QStringList approving{
        u""_s,
        u" 1. 작성자"_s,
        u"    가. 결재할 프로그램을 기동한다."_s,
        u"    나. 조회탭을 선택하여 수정버튼을 누른후 결재할 항목을 입력하고 확인 "_s,
        u"         버튼 을 누른다."_s,
        u"    다. 결재할 내용을 확인하고 전자결재 인쇄탭으로 이동한다"_s,
        u"    라. 결재란의 작성버튼을 누르고 결재 인장을 선택할 박스에서 작성자의 "_s,
        u"         인장이 있는 폴더(곳)으로 이동하여 걸재인장 이미지를 마우스로 선택후 "_s,
        u"         열기 버튼을 누르거나 더블클릭한다."_s,
        u"    마. 작성의 결재인장 수정은 수정버튼을 누르고 결재방법과 같은 요령으로 "_s,
        u"         결재인장 이미지를 입력한다.  "_s,
        u""_s,
        u" 2. 결재권자"_s,
        u"    가. 결재할 프로그램을 기동하여 인쇄탭으로 이동하거나 메인메뉴의 결재관"_s,
        u"         리 메뉴에서 결재할 항목을 선택하여 결재대기 List에서 결재권자의 직함"_s,
        u"         에 [Y] 자가없는 항목을 마우스로 더블클릭한다."_s,
        u"    나. 미리보기번튼을 누르고 인쇄 화면에서 결재할 문서를 확인후 ESC키를 "_s,
        u"         누르고 전자결재 인쇄탭으로 복귀한다."_s,
        u"    다. 결재권자의 직함의 결재 버튼을 누르고 결재할 인장을 선택할 박스에서 "_s,
        u"         결재권자의 인장이 있는 폴더(곳)으로 이동하여 걸재인장 이미지를 마우"_s,
        u"         스로 선택후 열기버튼을 누르거나 더블클릭한다."_s,
    };
    // In the third step 보이기 corresponds to choice 0 of ApprovalListSql, which ignores the flags; a
    // held record with all five flags set would be absent under 감추기.
    static const QStringList holding{
        u""_s,
        u" 1. 인쇄 화면에서 결재할 내용이 불충분 하면 결재대기 List 하단의 보류/반려 "_s,
        u"    사유 에서 보류/반려 사유를 입력한다."_s,
        u""_s,
        u" 2. 결재란에 결재권자의 버튼을 누르고 결재할 인장을 선택할 박스에서 보류/"_s,
        u"    반려 인장이 있는Injang 폴더로 이동하여 보류/반려 이미지를 선댁후 열기"_s,
        u"    버튼을 마우스로 선택 후 열기버튼을 누르거나 더블클릭한다."_s,
        u""_s,
        u" 3. 재 결재시 체크박스의 보이기를 체크하고 결재대기 List 보류/반려 항목을 "_s,
        u"    마우스로 더블클릭해서 보류/반려란에 입력된 문장을 마우스로 드레그 하"_s,
        u"    여 DEL키를 눌러서 삭재하고 결재 요령과 같은 방법으로 결재인장 이미지"_s,
        u"    를 입력한다."_s,
    };
    // The numbers follow the order of the headings in HelpHeading, so a new tab needs an entry in
    // both functions.
    switch (tab) {
    case 0:
        return printing;
    case 1:
        return approving;
    case 2:
        return holding;
    default:
        return {};
    }
}

} // namespace Approval
