// Giving a file up: its handle released without writing anything more, its
// pending bytes dropped, its channel freed. Used on a short write and on a
// failing close, before the failure is reported.
#pragma once

namespace corvane {

void giveup(int channel);

}  // namespace corvane
