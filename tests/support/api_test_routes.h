#pragma once

namespace standin {
class StandinServer;
}

namespace testsupport {

//! Adds the module path "apitest" to a running stand-in, for request-layer tests and the
//! benchmark. Registered in-process, so the server's own route files stay as they are:
//!
//!   GET   apitest/echo                       → result: {accountNo, userId, langCode, deviceUuid}
//!   POST  apitest/records/:className         → creates a record from the body; result: the record
//!   PATCH apitest/records/:className/:objectId → merges the body into the record
//!   GET   apitest/all/:className             → results: every record of the class, no paging
//!   GET   apitest/count/:className           → result: {count}
void addApiTestRoutes(standin::StandinServer &server);

} // namespace testsupport
