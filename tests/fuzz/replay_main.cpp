// The replay driver: runs a fuzz harness without libFuzzer, so every ordinary build (GCC, CI)
// checks it. It feeds the harness every file of the corpus folders it is given, then a fixed
// number of inputs derived from them by a small mutator with a fixed seed (bytes flipped, set,
// inserted and dropped, runs repeated, two inputs spliced), the same inputs in every run.
//
//   fuzz_<parser> [--runs N] [--seed S] <corpus folder or file>...
//
// When the harness aborts (a failed check, a sanitizer report with abort_on_error), the input
// that did it is written to fuzz_<parser>-failure.bin in the working folder; run the program
// on that file alone to see it again, and keep it in the corpus once fixed.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// Longer inputs add time, not coverage: the seeds are small.
constexpr size_t kMaxInputSize = 16 * 1024;

// splitmix64: the same sequence on every platform and library, unlike std::mt19937 together
// with the standard distributions.
class Random
{
public:
    explicit Random(uint64_t seed)
        : m_state(seed)
    {}
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    //! 0 .. bound-1; 0 for a bound of 0.
    size_t below(size_t bound) { return bound == 0 ? 0 : size_t(next() % bound); }

private:
    uint64_t m_state;
};

// Bytes that matter to the formats under test: JSON, HTTP, multipart, query strings, amounts.
constexpr char kInteresting[] = "\"\\{}[],:\r\n\t -+.0159eE%=&;?/#@\x00\xff\x7f\x80\xc3\xc4\xc5";
// Whole tokens that parsers treat specially.
const char *const kTokens[] = {
    "null",
    "true",
    "false",
    "-0",
    "1e308",
    "99999999999999999999",
    "\"__className\"",
    "\r\n",
    "\r\n\r\n",
    "--",
    "%00",
    "%2F",
    "\\u0000",
    "\\ud800",
    "İ",
    "ı",
    "ş",
    "1.234",
    ",56",
    "Content-Length: ",
    "chunked",
    "; name=\"",
    "boundary=",
    "{}",
    "[]",
    "\"success\":true",
    "\"results\":[",
};

Bytes mutate(const std::vector<Bytes> &corpus, Random &random)
{
    Bytes input = corpus[random.below(corpus.size())];
    const size_t steps = 1 + random.below(6);
    for (size_t step = 0; step < steps; ++step) {
        const size_t at = random.below(input.size() + 1);
        switch (random.below(9)) {
        case 0: // flip one bit
            if (!input.empty())
                input[random.below(input.size())] ^= uint8_t(1u << random.below(8));
            break;
        case 1: // set a byte
            if (!input.empty())
                input[random.below(input.size())] = uint8_t(random.next());
            break;
        case 2: // set a byte that matters to the formats
            if (!input.empty())
                input[random.below(input.size())] =
                    uint8_t(kInteresting[random.below(sizeof kInteresting - 1)]);
            break;
        case 3: // insert such a byte
            input.insert(input.begin() + at,
                         uint8_t(kInteresting[random.below(sizeof kInteresting - 1)]));
            break;
        case 4: { // insert a token
            const char *token = kTokens[random.below(std::size(kTokens))];
            input.insert(input.begin() + at, token, token + std::strlen(token));
            break;
        }
        case 5: { // drop a run
            const size_t length =
                std::min(input.size() - std::min(at, input.size()), 1 + random.below(16));
            input.erase(input.begin() + at, input.begin() + at + length);
            break;
        }
        case 6: { // repeat a run
            if (input.empty())
                break;
            const size_t from = random.below(input.size());
            const size_t length = std::min(input.size() - from, 1 + random.below(32));
            const Bytes run(input.begin() + from, input.begin() + from + length);
            input.insert(input.begin() + at, run.begin(), run.end());
            break;
        }
        case 7: { // splice: this input's head, another one's tail
            const Bytes &other = corpus[random.below(corpus.size())];
            const size_t from = random.below(other.size() + 1);
            input.resize(at);
            input.insert(input.end(), other.begin() + from, other.end());
            break;
        }
        default: { // insert a piece of another input
            const Bytes &other = corpus[random.below(corpus.size())];
            if (other.empty())
                break;
            const size_t from = random.below(other.size());
            const size_t length = std::min(other.size() - from, 1 + random.below(64));
            input.insert(input.begin() + at, other.begin() + from, other.begin() + from + length);
            break;
        }
        }
    }
    if (input.size() > kMaxInputSize)
        input.resize(kMaxInputSize);
    return input;
}

// The input under test, for the abort handler.
const Bytes *g_current = nullptr;
char g_failurePath[4096] = {};

void writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return;
        bytes += written;
        size -= size_t(written);
    }
}

// Async-signal-safe: open, write and close only.
void onFatalSignal(int signal)
{
    if (g_current) {
        const int fd = ::open(g_failurePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            writeAll(fd, g_current->data(), g_current->size());
            ::close(fd);
        }
        const char before[] = "\nThe failing input is in ";
        writeAll(STDERR_FILENO, before, sizeof before - 1);
        writeAll(STDERR_FILENO, g_failurePath, std::strlen(g_failurePath));
        writeAll(STDERR_FILENO, "\n", 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool sanitizerHandlesCrashes()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

void run(const Bytes &input)
{
    g_current = &input;
    // An empty vector's data() may be null; the harness gets a valid pointer either way.
    static const uint8_t empty = 0;
    LLVMFuzzerTestOneInput(input.empty() ? &empty : input.data(), input.size());
    g_current = nullptr;
}

bool readFile(const std::filesystem::path &path, Bytes &bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s [--runs N] [--seed S] <corpus folder or file>...\n", program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    long long runs = 0;
    uint64_t seed = 20240611;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--runs" || argument == "--seed") && i + 1 < argc) {
            const unsigned long long value = std::strtoull(argv[++i], nullptr, 10);
            if (argument == "--runs")
                runs = (long long)value;
            else
                seed = value;
        } else if (argument.rfind("--", 0) == 0) {
            return usage(argv[0]);
        } else {
            paths.emplace_back(argument);
        }
    }
    if (paths.empty())
        return usage(argv[0]);

    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path &path : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto &entry : std::filesystem::directory_iterator(path, error)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
        } else if (std::filesystem::is_regular_file(path, error)) {
            files.push_back(path);
        } else {
            std::fprintf(stderr, "%s: no such corpus file or folder\n", path.c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end()); // the same order, hence the same inputs, every run

    std::vector<Bytes> corpus;
    for (const std::filesystem::path &file : files) {
        Bytes bytes;
        if (!readFile(file, bytes)) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            return 2;
        }
        corpus.push_back(std::move(bytes));
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus inputs\n");
        return 2;
    }

    const std::string name = std::filesystem::path(argv[0]).filename().string();
    std::snprintf(g_failurePath, sizeof g_failurePath, "%s/%s-failure.bin",
                  std::filesystem::current_path().c_str(), name.c_str());
    std::signal(SIGABRT, onFatalSignal);
    if (!sanitizerHandlesCrashes()) {
        // Under AddressSanitizer its own handler reports these, with the stack.
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(signal, onFatalSignal);
    }

    const auto started = std::chrono::steady_clock::now();
    for (const Bytes &input : corpus)
        run(input);
    Random random(seed);
    for (long long i = 0; i < runs; ++i)
        run(mutate(corpus, random));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %zu corpus inputs and %lld derived inputs passed in %.1f s\n", name.c_str(),
                corpus.size(), runs, seconds);
    return 0;
}
