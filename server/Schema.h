#pragma once

namespace Server {

// The profile server's tables and its write function, in PostgreSQL's SQL (see Schema.cpp).
extern const char* const SCHEMA;

}  // namespace Server
