// Making one remote folder mirror the calendar's local folder over a connected FTP client.
#pragma once

#include "publish/publish_session.h"

namespace qc {

// Works on session.item() with the connected session.client: finds the login directory,
// walks to (and creates) the remote folder, lists it, uploads each local file that is
// missing or differs remotely, then deletes stale remote files when the item asks for it.
// Every decision is reported to the activity log. Always returns: the item is then done,
// cancelled, or given up after a recorded failure, unless session.retryItem is set (the
// client is then disconnected, the wait is over and the attempt is counted).
void SynchronizeRemoteFolder(PublishSession& session);

}  // namespace qc
