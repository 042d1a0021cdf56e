#pragma once

namespace engine::store {

// The name of the SQLite file layer the local stores open their database through: SQLite's
// own layer of the system, with every write, sync, truncation and removal of the database's
// files announced to core::FileEvents first (a listener's errno fails the step as the system
// would). Registered on first use.
const char* eventVfsName();

}  // namespace engine::store
