/*
 * Picks the text a failure box shows: lastError() as it stands, or report()'s sentence once engine
 * words turn up in it.
 */
#include "core/FailureText.h"
#include "core/DM.h"
#include "core/EngineFailure.h"

QString FailureText() {
    const QString told = DM ? DM->lastError() : QString();
    if (!EngineFailure::carriesEngineWords(told))
        return told;
    return EngineFailure::report(EngineFailure::classify(told), told, EngineFailure::Action::Save,
                                 QStringLiteral("failure shown"), DM->lockWaitSeconds());
}
