#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "services/cloud/HttpTransport.h"

namespace Services {

namespace {

// One request by the browser's XMLHttpRequest, synchronous: the cloud's requests run one by one on its worker thread,
// and a worker may wait for an answer (a page's thread may not; fetch() cannot wait at all). Gives a malloc'd text:
// the status, a line break and the body; status 0 when no answer came, with the reason for the body.
// clang-format off
EM_JS(char*, valdrenn_http_send, (const char* method, const char* url, const char* authorization, const char* body,
                                  int answerMs), {
  const request = new XMLHttpRequest();
  let answer;
  try {
    request.open(UTF8ToString(method), UTF8ToString(url), false);
    request.timeout = answerMs;
    const token = UTF8ToString(authorization);
    if (token) request.setRequestHeader("Authorization", token);
    const content = UTF8ToString(body);
    if (content) request.setRequestHeader("Content-Type", "application/json");
    request.send(content || null);
    answer = request.status + "\n" + (request.status ? request.responseText : "no answer from the address");
  } catch (error) {
    answer = "0\n" + (error.name == "TimeoutError" ? "timed out" : String(error.message || error));
  }
  const length = lengthBytesUTF8(answer) + 1;
  const text = _malloc(length);
  stringToUTF8(answer, text, length);
  return text;
});
// clang-format on

class BrowserHttpTransport final : public HttpTransport {
 public:
  BrowserHttpTransport(std::string base, int answerMs) : _base(std::move(base)), _answerMs(answerMs) {}

  HttpAnswer Send(const std::string& method, const std::string& endpoint, const std::string& authorization,
                  const std::string& body) override {
    const std::string url = _base + endpoint;
    char* text = valdrenn_http_send(method.c_str(), url.c_str(), authorization.c_str(), body.c_str(), _answerMs);
    const std::string answer = text;
    std::free(text);
    const std::size_t lineEnd = answer.find('\n');
    const int status = std::atoi(answer.substr(0, lineEnd).c_str());
    if (status == 0) throw std::runtime_error(answer.substr(lineEnd + 1));
    return {status, answer.substr(lineEnd + 1)};
  }

 private:
  std::string _base;
  int _answerMs;
};

}  // namespace

// The browser makes the connection itself, within the answer's time limit.
std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& base, int, int answerMs) {
  return std::make_unique<BrowserHttpTransport>(base, answerMs);
}

}  // namespace Services
