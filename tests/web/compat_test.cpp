// The browser build's stand-ins for what emscripten's libc++ 13 lacks (src/platform/web/include), checked
// where they are used: compiled with emscripten and run in node by tools/web test. The cases hold what the
// desktop's standard library gives for the same text, so files read and written alike on both.
#include <bit>
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

int failures = 0;

void expect(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}

struct ReadCase {
    const char* text;
    std::errc error;
    int used;      // characters consumed
    double value;  // when read (NaN: a NaN)
};

// Read as float and as double; a failed read leaves the value as it was (-7).
constexpr ReadCase kReads[] = {
    {"1.5", std::errc{}, 3, 1.5},
    {"-2e3", std::errc{}, 4, -2000},
    {".5", std::errc{}, 2, 0.5},
    {"3.25xyz", std::errc{}, 4, 3.25},
    {"0x10", std::errc{}, 1, 0},  // the general format has no hex: "0", then stop
    {"inf", std::errc{}, 3, INFINITY},
    {"-nan", std::errc{}, 4, NAN},
    {"+1", std::errc::invalid_argument, 0, -7},
    {" 1", std::errc::invalid_argument, 0, -7},
    {"abc", std::errc::invalid_argument, 0, -7},
    {"-", std::errc::invalid_argument, 0, -7},
    {"", std::errc::invalid_argument, 0, -7},
    {"1e999", std::errc::result_out_of_range, 5, -7},
};

template <class T>
void checkReads(const char* type) {
    for (const ReadCase& c : kReads) {
        T v = -7;
        const auto [p, ec] = std::from_chars(c.text, c.text + std::strlen(c.text), v);
        const std::string what = std::string(type) + " from_chars(\"" + c.text + "\")";
        expect(ec == c.error, what + ": error");
        expect(p - c.text == c.used, what + ": characters used");
        expect(std::isnan(c.value) ? std::isnan(v) : v == T(c.value), what + ": value");
    }
}

// Values with the text the desktop's to_chars gives them: the shortest that reads back.
template <class T>
struct WriteCase {
    T value;
    const char* text;
};
constexpr WriteCase<float> kFloatWrites[] = {
    {0.1f, "0.1"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {3.14159274f, "3.1415927"}, {1e-7f, "1e-07"}, {0.7f, "0.7"},
};
constexpr WriteCase<double> kDoubleWrites[] = {
    {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {-2.5, "-2.5"}, {1e-300, "1e-300"},
};

template <class T, size_t N>
void checkWrites(const char* type, const WriteCase<T> (&cases)[N], std::initializer_list<T> roundTrips) {
    for (const WriteCase<T>& c : cases) {
        char text[64];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, c.value);
        expect(ec == std::errc{} && std::string(text, end) == c.text,
               std::string(type) + " to_chars gives " + c.text + ", not " + std::string(text, end));
    }
    for (T v : roundTrips) {
        char text[64];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
        T back = 0;
        std::from_chars(text, end, back);
        expect(ec == std::errc{} && back == v, std::string(type) + " to_chars reads back: " + std::string(text, end));
    }
    char tiny[2];
    expect(std::to_chars(tiny, tiny + 2, T(3.25)).ec == std::errc::value_too_large,
           std::string(type) + " to_chars into too small a buffer");
}

struct Ready {
    bool await_ready() noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) noexcept {}
    int await_resume() noexcept { return 42; }
};
struct Task {
    struct promise_type {
        int result = 0;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int v) { result = v; }
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
Task answer() { co_return co_await Ready{} + 1; }

}  // namespace

int main() {
    checkReads<float>("float");
    checkReads<double>("double");
    checkWrites<float>("float", kFloatWrites, {123456789.f, 1.17549435e-38f, 3.4e38f, -0.0f});
    checkWrites<double>("double", kDoubleWrites, {6.02214076e23, 2.2250738585072014e-308, 1.7976931348623157e308});
    expect(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast of 1.0f");
    Task t = answer();
    expect(t.handle.done() && t.handle.promise().result == 43, "co_await through <coroutine>");
    t.handle.destroy();
    std::printf("%s\n", failures ? "compat: some checks failed" : "compat: all checks passed");
    return failures ? 1 : 0;
}
