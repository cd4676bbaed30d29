/*
 * Turns the program's words into Options by way of one table. Flags() maps each option's spelling
 * to a Flag whose apply function reads the value and stores it; ParseCommandLine walks the words
 * from left to right, looks each option up and stops at the first error. UsageText prints the same
 * table, so an option added there is both parsed and listed. FrameStep is for afterwards, since
 * the frame time depends on the mode as well as on --step.
 */
#include "game/app/CommandLine.h"

#include "game/app/sim/Strategies.h"
#include "game/core/SettingsMgr.h"

#include "engine/core/Time.h"
#include "engine/text/Parse.h"

#include <algorithm>

#include <cmath>
#include <functional>
#include <map>

namespace {

// Read as a signed number so that a minus sign is refused rather than wrapped; the limit is
// therefore 9223372036854775807. out is untouched on failure.
bool ParseCount(const std::string& text, std::uint64_t& out) {
  const auto value = eng::text::parseInt64(text);
  if (!value || *value < 0) return false;
  out = static_cast<std::uint64_t>(*value);
  return true;
}

// A run length: 0 would mean no limit, which is what leaving the option out says.
bool ParseFrameCount(const std::string& text, std::uint64_t& out) { return ParseCount(text, out) && out > 0; }

bool ParseSeconds(const std::string& text, double& out) {
  const auto value = eng::text::parseDouble(text);
  // NaN compares false with <= 0, so the range test alone would let it through.
  if (!value || !std::isfinite(*value) || *value <= 0.0) return false;
  out = *value;
  return true;
}

bool ParsePositive(const std::string& text, int& out) {
  const auto value = eng::text::parseInt32(text);
  if (!value || *value <= 0) return false;
  out = *value;
  return true;
}

// "720x1280": a window size in pixels.
bool ParseWindowSize(const std::string& text, eng::WindowOptions& window) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // The width is stored before the height is read, so sizeGiven, set once both have read, is what
  // tells a complete size.
  if (!ParsePositive(text.substr(0, x), window.width) || !ParsePositive(text.substr(x + 1), window.height))
    return false;
  window.sizeGiven = true;
  return true;
}

constexpr std::uint64_t kDefaultEventCount = 20;

// One option. The entries below are brace-initialised in this field order, and valueOptional
// stands last with a default so that entries may omit it.
struct Flag {
  bool takesValue;
  // Stores the value; false when it does not read.
  std::function<bool(Options&, const std::string&)> apply;
  const char* valueName;
  const char* help;
  // The value may be left out (then apply gets the empty text); the next word is taken only when it reads.
  bool valueOptional = false;
};

// Built on the first call and kept. An assignment such as o.help = true yields true and so also
// reports success, while file and directory options refuse an empty value. The map sorts by name,
// so UsageText lists simulate last, '-' coming before letters.
const std::map<std::string, Flag>& Flags() {
  static const std::map<std::string, Flag> flags = {
      {"--help", {false, [](Options& o, const std::string&) { return o.help = true; }, "", "show this text"}},
      {"--version",
       {false, [](Options& o, const std::string&) { return o.version = true; }, "",
        "print the version and the commit it was built from"}},
      {"--headless",
       {false, [](Options& o, const std::string&) { return o.headless = true; }, "",
        "run without a window, at a fixed frame time (--step)"}},
      {"--step",
       {true,
        [](Options& o, const std::string& v) {
          double seconds = 0.0;
          // Held in a local so that o.step is left alone by a refusal; a time above the engine's
          // longest delta is refused, not cut.
          if (!ParseSeconds(v, seconds) || seconds > eng::Time::kMaxDelta) return false;
          o.step = static_cast<float>(seconds);
          return true;
        },
        "S", "headless: the frame time in seconds, at most 1/3 (1/60; simulate: 1/3)"}},
      {"--realtime",
       {false, [](Options& o, const std::string&) { return o.realtime = true; }, "",
        "pace headless frames to real time"}},
      {"--frames",
       {true, [](Options& o, const std::string& v) { return ParseFrameCount(v, o.frames); }, "N",
        "quit after N frames (also with --console and --script)"}},
      {"--seconds",
       {true, [](Options& o, const std::string& v) { return ParseSeconds(v, o.seconds); }, "S",
        "quit after S seconds of game time"}},
      {"--seed",
       {true,
        [](Options& o, const std::string& v) {
          std::uint64_t seed = 0;
          // 0 is a valid seed, unlike a run length.
          if (!ParseCount(v, seed)) return false;
          o.seed = seed;
          return true;
        },
        "N", "seed the random numbers"}},
      {"--data-dir",
       {true, [](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }, "DIR",
        "keep the save and the log in DIR"}},
      {"--assets",
       {true, [](Options& o, const std::string& v) { return !(o.assets = v).empty(); }, "DIR",
        "load the game's assets from DIR"}},
      {"--ads",
       {true,
        [](Options& o, const std::string& v) {
          o.ads = v;
          return v == "always" || v == "never" || v == "flaky" || v == "quick";
        },
        "PROFILE", "advertisements always fill, never fill, are flaky, or always fill and last 1 s (quick)"}},
      {"--events",
       {true,
        [](Options& o, const std::string& v) {
          // Without a number, apply gets the empty text and the default stands; --events 0 is a
          // count of 0.
          std::uint64_t count = kDefaultEventCount;
          if (!v.empty() && !ParseCount(v, count)) return false;
          o.events = count;
          return true;
        },
        "[N]", "print the last N events of the event log (20) and exit", true}},
      {"--console",
       {false, [](Options& o, const std::string&) { return o.console = true; }, "",
        "read developer commands from standard input (help lists them)"}},
      {"--script",
       {true, [](Options& o, const std::string& v) { return !(o.script = v).empty(); }, "FILE",
        "run the developer commands of FILE, then quit"}},
      {"--window",
       {true, [](Options& o, const std::string& v) { return ParseWindowSize(v, o.window); }, "WxH",
        "open the window at this size in pixels (default: 720x1280 scaled to fit the screen)"}},
      {"--fullscreen",
       {false, [](Options& o, const std::string&) { return o.window.fullscreen = true; }, "",
        "start in desktop-size fullscreen (F11 toggles)"}},
      {"--fps",
       {true, [](Options& o, const std::string& v) { return ParsePositive(v, o.window.fps); }, "N",
        "cap the window's frame rate for this run (default: the settings' frame rate)"}},
      {"--render-scale",
       {true,
        [](Options& o, const std::string& v) {
          return ParsePositive(v, o.renderScale) && o.renderScale >= SettingsMgr::kMinRenderScale &&
                 o.renderScale <= 100;
        },
        "PERCENT", "draw the factory at this percent of the window's size for this run, the interface staying "
        "sharp (25 to 100; default: the settings' scale)"}},
      {"--screenshot",
       {true, [](Options& o, const std::string& v) { return !(o.window.screenshot = v).empty(); }, "FILE",
        "write what the window shows to FILE.png at quit (after one frame unless the run has a length)"}},
      {"--frame-stats",
       {false, [](Options& o, const std::string&) { return o.frameStats = true; }, "",
        "at quit, print the frame count, the p50/p95/p99 frame times, the peak memory, the GPU objects"}},
      {"--engine-demo",
       {false, [](Options& o, const std::string&) { return o.engineDemo = true; }, "",
        "open the engine's own demo scene instead of the game"}},
      {"simulate",
       {false, [](Options& o, const std::string&) { return o.simulate = o.headless = true; }, "",
        "a bot plays headless at simulated time and writes a row per minute (--hours, --strategy, --csv)"}},
      {"--hours",
       {true, [](Options& o, const std::string& v) { return ParseSeconds(v, o.hours); }, "H",
        "simulate: hours of simulated play (1; fractions allowed)"}},
      {"--strategy",
       {true,
        [](Options& o, const std::string& v) {
          o.strategy = v;
          // Asking for the names keeps the check in step with the strategies, while the help text
          // below lists them by hand. The local makes begin and end come from one list.
          const auto names = StrategyNames();
          return std::find(names.begin(), names.end(), v) != names.end();
        },
        "NAME", "simulate: greedy, patient, ads-never, ads-always or idle (greedy)"}},
      {"--full-scene",
       {false, [](Options& o, const std::string&) { return o.fullScene = true; }, "",
        "simulate: commit every frame and show every pop-up and burst, as a window does (the same rows)"}},
      {"--csv",
       {true, [](Options& o, const std::string& v) { return !(o.csv = v).empty(); }, "FILE",
        "simulate: write the rows to FILE (default: standard output)"}},
      {"--resources",
       {false, [](Options& o, const std::string&) { return o.resources = true; }, "",
        "simulate: add the peak RSS, the scene's objects and the idle pooled copies to each row"}},
      {"--check-data",
       {false, [](Options& o, const std::string&) { return o.checkData = true; }, "",
        "check every data table and exit (non-zero when a rule is broken)"}},
      {"--lang",
       {true, [](Options& o, const std::string& v) { return !(o.lang = v).empty(); }, "CODE",
        "texts in this language for this run (zh: Chinese; default: the settings' language, else LANG)"}},
  };
  return flags;
}

} // namespace

// args must leave out the program name, which would be looked up as an option. Names match whole
// words, so --step=0.1 is unknown. On failure error is set and the options read so far remain, so
// callers should test error first. A repeated option overwrites the earlier value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto it = Flags().find(arg);
    if (it == Flags().end()) {
      result.error = "unknown option: " + arg;
      return result;
    }
    const Flag& flag = it->second;
    std::string value;
    // Tested before takesValue, which --events also sets. The next word is used up when it reads
    // as a count: in --events 5 --headless the 5 is taken, in --events --headless nothing is.
    if (flag.valueOptional) {
      std::uint64_t ignored = 0;
      if (i + 1 < args.size() && ParseCount(args[i + 1], ignored)) value = args[++i];
    } else if (flag.takesValue) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value (" + flag.valueName + ")";
        return result;
      }
      // Taken whatever it looks like: --step --headless fails with a bad value for --step, not a
      // missing one.
      value = args[++i];
    }
    if (!flag.apply(result.options, value)) {
      result.error = "bad value for " + arg + ": \"" + value + "\"";
      return result;
    }
  }
  return result;
}

// --step counts in headless runs, and simulate sets headless itself, so it applies there too.
// Otherwise simulate runs at the longest delta and other runs at 1/60 s: --step 0.05 in a windowed
// run still gives 1/60.
float FrameStep(const Options& options) {
  if (options.step && options.headless) return *options.step;
  return options.simulate ? eng::Time::kMaxDelta : 1.0f / 60.0f;
}

std::string UsageText() {
  std::string text = "usage: scoopworks [options]\n";
  for (const auto& [name, flag] : Flags()) {
    std::string left = "  " + name + (flag.takesValue ? std::string(" ") + flag.valueName : "");
    // Pads the left column to 22 characters, or a longer entry by one space: --ads PROFILE with
    // its indent is 15 and grows to 22, --render-scale PERCENT is 24 and grows to 25.
    left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
    text += left + flag.help + "\n";
  }
  return text;
}
