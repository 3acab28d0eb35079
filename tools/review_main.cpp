// tools/review: the review page, made with every build. One page to judge the whole game at a
// glance: a screenshot of every phase of every built scene, each taken once the phase shows its
// first hint (the hint hand drawn in), beside the contact sheet of every picture, the style kit,
// the skeleton poses and the listening list.
//
//   review --out DIR    writes DIR/index.html and DIR/screens/*.png (DIR: the assets' review
//                       folder, where the contact sheet already is)
//
// Scenes and their phases come from the debug registry, so a patient appears here as soon as
// its scene is registered; stand-ins for patients not built yet are left out.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/debug_registry.h"
#include "engine/director.h"
#include "tools/core/hint.h"
#include "tools/launch.h"
#ifdef TC_HAVE_SCREENSHOTS
#include "desktop/screenshots.h"
#endif

namespace {

namespace fs = std::filesystem;

// A treatment phase is shot once its hint shows (plus a little, so the hand has moved in), or,
// for a phase that shows none this soon, at 1.5 s; a menu once its entrances are in.
constexpr double kNoHintShot = 1.5, kHintWait = 3.5, kHandSettle = 0.5, kMenuShot = 3.0;

struct Shot {
  std::string scene;
  int phase = 1;
  std::string file;  // relative to the page, empty when none could be taken
  bool hint = false;
};

std::string html(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

Shot shoot(tools::Player& p, const std::string& scene, int phase, const fs::path& out) {
  Shot s{scene, phase, "", false};
  if (!p.jump(scene, phase).empty()) return s;
  std::string name =
      scene + (phase > 1 || scene.rfind("View", 0) == 0 ? "-phase-" + std::to_string(phase) : "");
  std::string rel = "screens/" + name + ".png";
  auto take = [&] { return p.sideCommand("screenshot " + (out / rel).string()).empty(); };
  bool treatment = scene.rfind("View", 0) == 0;
  if (!treatment) {
    p.frames(int(kMenuShot * 60));
    if (take()) s.file = rel;
    return s;
  }
  eng::Node* layer = p.layer();
  double start = p.time();
  bool early = false;
  while (p.time() - start < kHintWait && p.layer() == layer) {
    if (tools::readHand(p).onScreen) {
      p.frames(int(kHandSettle * 60));
      if (p.layer() == layer && take()) {
        s.file = rel;
        s.hint = true;
        return s;
      }
      break;
    }
    if (!early && p.time() - start >= kNoHintShot) early = take();
    p.frames(1);
  }
  if (early) s.file = rel;
  return s;
}

std::string page(const std::vector<Shot>& shots, const fs::path& out) {
  std::string body;
  body +=
      "<!doctype html><meta charset='utf-8'><title>Tiny Clinic: the whole game at a glance</title>"
      "<style>body{font-family:sans-serif;background:#f4f0f7;margin:20px}h1{margin:0 0 8px}"
      "h2{margin:24px 0 8px}.row{display:flex;flex-wrap:wrap;gap:14px}figure{margin:0;"
      "background:#fff;border:1px solid #cbd;border-radius:10px;padding:8px}figcaption{font-size:"
      "13px;color:#444;margin-top:4px}img.screen{width:190px;display:block}.sheet img{max-width:"
      "100%;border:1px solid #cbd;background:#fff}.wide{display:flex;gap:20px;align-items:"
      "flex-start}.wide>div{flex:1}</style>\n";
  body += "<h1>Tiny Clinic: the whole game at a glance</h1>\n";
  body +=
      "<p>Every phase of every built scene as the game draws it, with the first hint of the "
      "phase drawn in; beside them, every picture the game loads. Made with every build. Also: "
      "<a href='kit_sheet.png'>style kit</a>, <a href='skeleton_poses.png'>skeleton poses</a>, "
      "<a href='listening.html'>listening list</a>, <a href='manifest.json'>manifest</a>.</p>\n";
  body += "<div class='wide'><div>\n";
  std::string last;
  for (const Shot& s : shots) {
    bool patient = s.scene.rfind("View", 0) == 0;
    std::string section = patient ? s.scene : "Menus and flow screens";
    if (section != last) {
      if (!last.empty()) body += "</div>\n";
      body += "<h2>" + html(section) + "</h2><div class='row'>\n";
      last = section;
    }
    std::string caption = (patient ? "" : s.scene + ", ") + "phase " + std::to_string(s.phase) +
                          (s.file.empty() ? ": no screenshot (no offscreen renderer here)"
                           : s.hint       ? ", its first hint"
                                          : "");
    body += "<figure>";
    if (!s.file.empty())
      body += "<a href='" + s.file + "'><img class='screen' src='" + s.file + "'></a>";
    body += "<figcaption>" + html(caption) + "</figcaption></figure>\n";
  }
  if (!last.empty()) body += "</div>\n";
  body += "</div><div class='sheet'><h2>Every picture</h2>";
  body += fs::exists(out / "contact_sheet.png")
              ? "<a href='contact_sheet.png'><img src='contact_sheet.png'></a>"
              : "<p>No contact sheet: bake the assets first.</p>";
  body += "</div></div>\n";
  return body;
}

}  // namespace

int main(int argc, char** argv) {
  tools::LaunchOptions launch;
  std::string outDir;
  std::string usage = std::string("review --out DIR ") + tools::kLaunchUsage;
  tools::parseArgs(argc, argv, usage, [&](const std::string& a, const auto& value) {
    if (a == "--out") {
      outDir = value();
      return true;
    }
    return tools::parseLaunchFlag(a, value, launch);
  });
  if (outDir.empty()) {
    std::cerr << "usage: " << usage << "\n";
    return 2;
  }
  fs::path out(outDir);
  std::error_code ec;
  fs::create_directories(out / "screens", ec);
#ifdef TC_HAVE_SCREENSHOTS
  desk::registerScreenshotCommand();
#endif
  tools::launchGame(launch);
  std::ostringstream dumps;
  tools::Player p(dumps);
  p.seed(1);
  std::vector<Shot> shots;
  for (const auto& info : eng::registry::scenes()) {
    if (info.standIn) continue;
    for (int phase = 1; phase <= info.phases; ++phase)
      shots.push_back(shoot(p, info.name, phase, out));
  }
  std::ofstream html(out / "index.html");
  html << page(shots, out);
  if (!html) {
    std::cerr << "review: cannot write " << (out / "index.html").string() << "\n";
    return 1;
  }
  int taken = 0;
  for (auto& s : shots) taken += !s.file.empty();
  std::cout << "review: " << (out / "index.html").string() << ", " << taken << " of "
            << shots.size() << " screenshots" << std::endl;
  return 0;
}
