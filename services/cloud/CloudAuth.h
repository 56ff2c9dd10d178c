#pragma once
#include <string>

#include "services/cloud/CloudServices.h"
#include "services/cloud/EmbeddedCloud.h"
#include "services/pending/Pending.h"

namespace Services {

// Anonymous sign-in against the embedded cloud. The account is made at the first sign-in and kept in the
// cloud's file, so every later sign-in, in this run or the next, gives the same account.
class CloudAuth {
 public:
  static constexpr const char* ANONYMOUS_NAME = "Anonymous";

  explicit CloudAuth(EmbeddedCloud& cloud) : _cloud(cloud) {}

  // Completes on the cloud's thread.
  Pending<CloudUser> SignInAnonymously();

 private:
  EmbeddedCloud& _cloud;
};

}  // namespace Services
