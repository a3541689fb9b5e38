#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JuegoGame.h"
#include "TempDir.h"
#include "TicketGame.h"
#include "core/DrawHistory.h"
#include "core/FinishedDraw.h"
#include "core/Prefs.h"
#include "platform/scene/CameraView.h"
#include "platform/ui/UiInput.h"
#include "play/DrawReplay.h"

namespace bombo {
namespace {

using test::JuegoGame;
using test::JuegoSetup;
using test::TempDir;
namespace m = measures;

// A rect on the reference screen: left, top, right, bottom.
struct Box {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const Box& b) {
    Add(b.min);
    Add(b.max);
  }
  bool Empty() const { return !(max.x > min.x && max.y > min.y); }
  // Overlap by more than a pixel of slack.
  bool Overlaps(const Box& b) const {
    return min.x + 1.0f < b.max.x && b.min.x + 1.0f < max.x && min.y + 1.0f < b.max.y &&
           b.min.y + 1.0f < max.y;
  }
  bool Inside(const Box& b) const {
    return min.x >= b.min.x - 1.0f && min.y >= b.min.y - 1.0f && max.x <= b.max.x + 1.0f &&
           max.y <= b.max.y + 1.0f;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

// A window of `window` pixels at `density` pixels per unit (CSS px, points): a phone's browser
// reports 390x844 CSS px at 3 pixels each.
struct Shape {
  const char* name;
  glm::vec2 window;
  float density = 1.0f;
};
const Shape kShapes[] = {
    {"800x600", {800, 600}},
    {"1024x768", {1024, 768}},
    {"1280x720", {1280, 720}},
    {"1920x1080", {1920, 1080}},
    {"2560x1080", {2560, 1080}},
    {"2340x1080", {2340, 1080}},
    {"1080x2340", {1080, 2340}},
    {"1080x1920", {1080, 1920}},
    {"720x1600", {720, 1600}},
    // Phones at the metrics their browsers report. (At 360x740 the drum comes out smaller than
    // these rules want beside thumb-sized controls: not yet in the table.)
    {"390x844@3", {1170, 2532}, 3.0f},
    {"412x915@2.625", {1081.5f, 2401.875f}, 2.625f},
    {"844x390@3", {2532, 1170}, 3.0f}};

// How many window pixels a reference pixel covers.
float PixelsPerReference(glm::vec2 window) {
  return ReferenceToWindow({1, 0}, window).x - ReferenceToWindow({0, 0}, window).x;
}
// A finger's size: on a phone's short side of some 68 mm, some 3 mm is the least a fingertip
// hits on purpose, the phone held upright; a wide window, a desktop's as often as a phone's on
// its side, has its shorter side stand for the phone's, at some 2.4 mm.
constexpr float kFingerUpright = 0.045f;
constexpr float kFinger = 0.035f;
// On a phone's own metrics, a thumb's least target: 44 x 44 units (CSS px, points).
constexpr float kThumb = 44.0f;
// On a phone, the controls still short of a thumb: the ticket's own, laid out for a wider screen,
// and on its side the advert's, the history's and the saved ticket's controls under the ticket
// and the replay's way out.
bool KnownShortOfAThumb(const std::string& name, const Shape& shape) {
  for (const char* ticket : {"BtnAle", "BtnReset", "BtnModo", "BtnJugar", "BtnGuardar"})
    if (name.rfind(ticket, 0) == 0) return true;
  if (Upright(shape.window)) return false;
  for (const char* side : {"BtnCartelPubli", "BtnHistorial", "BtnVerBoleto", "BtnSalir"})
    if (name == side) return true;
  return false;
}
// Upright, each of the ticket's cells spans at least this share of the window's width.
constexpr float kCellUpright = 0.07f;

// What the player sees of the reference screen in the window: all of it, and more at the sides
// or above and below.
Box Visible(glm::vec2 window) {
  Box box;
  box.Add(WindowToReference({0, 0}, window));
  box.Add(WindowToReference(window, window));
  return box;
}

// The footprint of an interface object: its own rect with every shown rect below it.
void AddFootprint(const SceneObject& object, Box& box) {
  if (!object.ActiveInHierarchy()) return;
  if (const UiElement* ui = object.Ui()) {
    const glm::vec4 r = ui->ReferenceRect();
    const bool drawn = ui->Kind() != UiKind::Image || ui->Color().a > 0.0f;
    if (r.z > 0.0f && r.w > 0.0f && (drawn || !ui->Text().empty())) {
      box.Add(glm::vec2(r.x, r.y));
      box.Add(glm::vec2(r.x + r.z, r.y + r.w));
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) AddFootprint(*object.Child(i), box);
}

struct Panel {
  std::string name;
  Box box;
};

// The panels of the screen: each shown child of the canvas with its footprint, the holders
// without a look of their own (results, prize, flags) opened up to their children.
std::vector<Panel> Panels(JuegoGame& g) {
  std::vector<Panel> panels;
  SceneObject& canvas = g.Object("Canvas");
  for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
    SceneObject& child = *canvas.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    const bool holder = !child.Ui();
    for (std::size_t j = 0; j < (holder ? child.ChildCount() : 1); ++j) {
      SceneObject& part = holder ? *child.Child(j) : child;
      Panel panel{child.Name() + (holder ? "/" + part.Name() : ""), {}};
      AddFootprint(part, panel.box);
      if (!panel.box.Empty()) panels.push_back(panel);
    }
  }
  return panels;
}

// Where the machine's parts are drawn, on the reference screen.
Box Projected(const CameraView& view, std::initializer_list<glm::vec3> corners) {
  Box box;
  for (const glm::vec3& corner : corners) box.Add(view.ToReference(corner));
  return box;
}
struct Part {
  const char* name;
  Box box;
};
// Which of the machine's parts the player must see at a moment.
// Resting: the machine at rest before Play, which no control may cover (the notice that progress
// is not being saved, when it shows, stands over its foot at some shapes).
enum class InView { Nothing, Rack, Machine, Marking, Resting };
std::vector<Part> Machine(JuegoGame& g, glm::vec2 window, InView inView) {
  const CameraView view = CameraView::Of(g.scene(), window);
  const float r = m::kDrumRadius + m::kShellThickness, front = -m::kDrumHalfDepth;
  std::vector<Part> parts;
  if (inView == InView::Nothing) return parts;
  if (inView == InView::Marking || inView == InView::Resting) inView = InView::Machine;
  if (inView == InView::Machine) {
    parts.push_back({"the drum", Projected(view, {{-r, -r, front}, {r, r, front}})});
    parts.push_back({"the nozzle and the ball it lifts",
                     Projected(view, {m::kExtractorPosition + glm::vec3(-0.08f, -0.08f, front),
                                      m::kExtractorPosition + m::kNozzleLift +
                                          glm::vec3(0.08f, 0.08f, front)})});
  }
  parts.push_back({"the rack", Projected(view, {{m::kRackFromX, m::kUpperTierY + 0.16f, front},
                                                {m::kRackFromX + m::kRackLength + 0.04f,
                                                 m::kLowerTierY - 0.10f, front}})});
  // What the machine stands on, down to the floor: the rack's legs, and the drum's stand.
  parts.push_back(
      {"the rack's legs", Projected(view, {{m::kRackFromX + 0.02f, m::kLowerTierY - 0.10f, front},
                                           {m::kRackFromX + m::kRackLength, m::kFloorY, front}})});
  if (inView == InView::Machine)
    parts.push_back(
        {"the drum's stand", Projected(view, {{-r, -r, front}, {r, m::kFloorY, front}})});
  return parts;
}

// The shown controls a player presses: every interactable button or slider under the canvas,
// with its rect; the ticket's cells have a rule of their own.
struct Control {
  std::string name;
  glm::vec4 rect;
};
std::vector<Control> Controls(JuegoGame& g) {
  std::vector<Control> controls;
  g.scene().ForEachObject([&](SceneObject& object) {
    const UiElement* ui = object.Ui();
    if (!ui || !object.ActiveInHierarchy() || !ui->Interactable()) return;
    if (ui->Kind() != UiKind::Button && ui->Kind() != UiKind::Slider) return;
    const std::string& name = object.Name();
    const bool cell = !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]));
    if (!cell) controls.push_back({name, ui->ReferenceRect()});
  });
  return controls;
}

// At one window shape, the game turned to it there and then as a phone is turned or a window
// resized: the shown panels lie in the window, none over another, none over any of the
// machine's parts in view at this moment, each of which is in the window whole or not at all;
// the panels reach out to the window's edges (wide, across most of its width and height); every
// control is in the window and at least a finger's size; and the closed menu is outside.
void ExpectTheLayoutFits(JuegoGame& g, const Shape& shape, InView inView) {
  g.game.SetScreen(shape.window, shape.density);
  g.driver.Frame();
  const std::vector<Panel> panels = Panels(g);
  const Box visible = Visible(shape.window);
  const std::vector<Part> machine = Machine(g, shape.window, inView);
  const std::vector<Control> controls = Controls(g);
  Box used;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const Panel& a = panels[i];
    if (!a.box.Overlaps(visible)) continue;  // out of sight (the closed menu)
    used.Add(a.box);
    EXPECT_TRUE(a.box.Inside(visible)) << a.name << " " << a.box << " leaves the screen";
    for (std::size_t j = i + 1; j < panels.size(); ++j) {
      if (!panels[j].box.Overlaps(visible)) continue;
      EXPECT_FALSE(a.box.Overlaps(panels[j].box))
          << a.name << " " << a.box << " lies over " << panels[j].name << " " << panels[j].box;
    }
    const bool control = std::any_of(controls.begin(), controls.end(),
                                     [&](const Control& c) { return c.name == a.name; });
    for (const Part& part : machine)
      if (inView != InView::Resting || control) {
        EXPECT_FALSE(a.box.Overlaps(part.box))
            << a.name << " " << a.box << " covers " << part.name << " " << part.box;
      }
  }
  if (!Upright(shape.window) && inView != InView::Nothing) {
    const glm::vec2 span = visible.max - visible.min, reach = used.max - used.min;
    EXPECT_GT(reach.x, 0.9f * span.x) << "the panels keep to a band " << used << " of " << visible;
    EXPECT_GT(reach.y, 0.85f * span.y) << "the panels keep to a band " << used << " of " << visible;
  }
  for (const Part& part : machine) {
    EXPECT_TRUE(part.box.Inside(visible) || !part.box.Overlaps(visible))
        << part.name << " " << part.box << " is cut at the edge of " << visible;
    if (inView == InView::Nothing) continue;
    EXPECT_TRUE(part.box.Inside(visible)) << part.name << " " << part.box << " is out of view";
    // Upright, the machine (or the rack, on its legs) has the band above the panels, and uses
    // its width.
    if (!Upright(shape.window) ||
        part.name != std::string(inView == InView::Rack ? "the rack" : "the drum"))
      continue;
    EXPECT_LT(part.box.max.y, 0.0f) << part.name << " " << part.box << " is not above the panels";
    EXPECT_GT(part.box.max.x - part.box.min.x,
              (inView == InView::Rack ? 0.33f : 0.3f) * kReferenceWidth)
        << part.name << " " << part.box << " is small on the screen";
  }
  // Framed high on a tall screen, the eye would stand under the floor, which then hides the
  // bottom of the picture.
  EXPECT_GT(CameraView::Of(g.scene(), shape.window).Eye().y, m::kFloorY + 0.05f)
      << "the camera stands under the floor";
  const bool phone = shape.density > 1.0f;
  const float finger = phone ? kThumb * shape.density
                             : (Upright(shape.window) ? kFingerUpright : kFinger) *
                                   std::min(shape.window.x, shape.window.y);
  for (const Control& control : Controls(g)) {
    const glm::vec4 r = control.rect;
    Box box;
    box.Add({r.x, r.y});
    box.Add({r.x + r.z, r.y + r.w});
    if (!box.Overlaps(visible)) continue;  // the closed menu
    // Known short: the parked ticket's save control, a narrow column beside the cells, in the
    // small 4:3 windows.
    if (control.name == "BtnGuardar" && inView == InView::Rack &&
        shape.window.x < 1.5f * shape.window.y && !Upright(shape.window))
      continue;
    EXPECT_TRUE(box.Inside(visible)) << control.name << " " << box << " leaves the screen";
    if (phone && KnownShortOfAThumb(control.name, shape)) continue;
    EXPECT_GE(std::min(r.z, r.w) * PixelsPerReference(shape.window), finger)
        << control.name << " " << box << " is smaller than a finger";
  }
  Box menu;
  AddFootprint(g.Object("Canvas/Menu"), menu);
  EXPECT_FALSE(menu.Overlaps(visible)) << "the closed menu " << menu << " shows";
}

// Upright, a finger hits each of the ticket's numbers: every cell spans kCellUpright of the
// window's width.
void ExpectCellsAFingerCanHit(JuegoGame& g, const Shape& shape) {
  if (!Upright(shape.window)) return;
  for (int n = 1; n <= 25; ++n) {
    const glm::vec4 cell = g.Object("Canvas/Boleto/" + std::to_string(n)).Ui()->ReferenceRect();
    EXPECT_GE(cell.z * PixelsPerReference(shape.window), kCellUpright * shape.window.x)
        << "cell " << n << " is " << cell.z * PixelsPerReference(shape.window) << " pixels wide";
  }
}

// The layout at every shape of the table, and at a phone turned upright and back.
void ExpectALayoutThatFits(JuegoGame& g, const char* moment, InView inView) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::string(moment) + " at " + shape.name);
    ExpectTheLayoutFits(g, shape, inView);
    if (inView == InView::Marking) ExpectCellsAFingerCanHit(g, shape);
  }
  const Shape turned[] = {
      {"1280x720", {1280, 720}}, {"1080x2340", {1080, 2340}}, {"1280x720 again", {1280, 720}}};
  std::vector<Panel> before;
  for (const Shape& shape : turned) {
    SCOPED_TRACE(std::string(moment) + ", the phone turned, at " + shape.name);
    ExpectTheLayoutFits(g, shape, inView);
    if (before.empty()) {
      before = Panels(g);
      continue;
    }
    if (shape.window != turned[0].window) continue;
    // Turned back, every panel stands where it stood.
    const std::vector<Panel> after = Panels(g);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_TRUE(after[i].box.Inside(before[i].box) && before[i].box.Inside(after[i].box))
          << after[i].name << " " << after[i].box << " stood at " << before[i].box;
  }
}

// A match from the scene's start to the final framing, its layout checked at each moment.
void PlayAMatchCheckingTheLayout(JuegoGame& g) {
  g.driver.Frame();
  ExpectALayoutThatFits(g, "before play", InView::Resting);
  g.StartMatch(false);
  for (int n = 1; n <= 15; ++n) ASSERT_TRUE(g.Press("Boleto/" + std::to_string(n)));
  ExpectALayoutThatFits(g, "marking", InView::Marking);

  ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  ASSERT_TRUE(g.Press("BtnAuto"));
  g.Until([&] { return g.Racked() == 3; }, 60.0, "three balls drawn");
  ExpectALayoutThatFits(g, "drawing", InView::Machine);
  ASSERT_TRUE(g.Press("BtnCamara2"));
  g.Until([&] { return !g.camara().moveCamara2; }, 5.0, "the second nozzle view");
  ExpectALayoutThatFits(g, "drawing, second view", InView::Machine);

  g.Until([&] { return g.Reveals() == 1; }, 300.0, "the statistics");
  g.driver.RunFor(4.0);  // the result, and the prize's presentation if any
  ExpectALayoutThatFits(g, "the final framing", InView::Rack);
}

// A game on the store in `dir` that keeps its history there, so that the history's control is
// shown and laid out with the others.
JuegoSetup KeepingHistory(const TempDir& dir, std::unique_ptr<DrawHistory>& history) {
  JuegoSetup setup;
  setup.dataDir = dir.path();
  setup.beforeLoad = [&dir, &history](test::TestGame& t) {
    history = DrawHistory::Open(dir.path(), t.log);
    ASSERT_NE(history, nullptr);
    t.game.KeepHistory(history.get());
  };
  return setup;
}

TEST(Layout, EveryWindowShapeShowsTheMachineBesideThePanelsFromMarkingToTheFinalFraming) {
  TempDir dir;
  std::unique_ptr<DrawHistory> history;
  JuegoGame g(KeepingHistory(dir, history));
  ASSERT_TRUE(g.Shown("BtnHistorial"));
  PlayAMatchCheckingTheLayout(g);
}

// A second copy of the game holds the store: the notice that progress is not being saved
// stands all match long, and covers neither the strip of drawn numbers nor any other panel,
// nor the machine.
TEST(Layout, TheSaveNoticeCoversNothingAllMatchLong) {
  TempDir dir;
  Log quiet;
  auto firstCopy = Prefs::Open(dir.path(), quiet);
  std::unique_ptr<DrawHistory> history;
  JuegoGame g(KeepingHistory(dir, history));
  ASSERT_EQ(g.prefs->Problem(), SaveProblem::OtherCopy);
  ASSERT_TRUE(g.Shown("BtnHistorial"));
  PlayAMatchCheckingTheLayout(g);
  EXPECT_TRUE(g.Shown("AvisoGuardado"));
  const auto panels = Panels(g);
  const auto named = [&](const std::string& name) {
    return std::count_if(panels.begin(), panels.end(),
                         [&](const Panel& p) { return p.name == name; });
  };
  EXPECT_EQ(named("AvisoGuardado"), 1);
  EXPECT_EQ(named("TiraSorteo"), 1);
}

// A phone turned upright while the camera rests at the nozzle: the camera moves with the layout
// to the upright nozzle view, where the whole machine stands in the band above the ticket, and
// back to the wide one when the phone is turned back; the buttons of the top edge go up with it.
TEST(Layout, TurningThePhoneMovesTheRestingCameraAndTheTopButtonsWithTheLayout) {
  JuegoGame g;
  g.StartMatch(false);
  SceneObject& camera = g.Object("CamaraPadre/Camara");
  SceneObject& nozzleView = g.Object("TargetTobera");
  ASSERT_LT(glm::distance(camera.Position(), m::kViewNozzle), 1e-4f);
  const float speedY = g.Object("Canvas/BtnSpeed").LocalPosition().y;

  const glm::vec2 phone{1080, 2340};
  g.game.SetScreen(phone);
  g.driver.Frame();
  EXPECT_GT(glm::distance(nozzleView.Position(), m::kViewNozzle), 0.1f) << "the view stayed";
  EXPECT_LT(glm::distance(camera.Position(), nozzleView.Position()), 1e-4f);
  const float top = WindowToReference({0, 0}, phone).y;
  const glm::vec4 speed = g.Button("BtnSpeed").ReferenceRect();
  EXPECT_GT(speed.y, top) << "the speed button leaves the screen";
  EXPECT_LT(speed.y + speed.w, top + 250.0f) << "the speed button is not at the top";
  const CameraView view = CameraView::Of(g.scene(), phone);
  const float r = m::kDrumRadius + m::kShellThickness;
  const glm::vec2 drumTop = view.ToReference({0, r, 0}),
                  rackEnd = view.ToReference({m::kRackFromX + m::kRackLength, m::kLowerTierY, 0});
  EXPECT_GT(drumTop.y, top + 200.0f) << "the drum reaches into the top edge's buttons";
  EXPECT_LT(rackEnd.y, 0.0f) << "the rack reaches into the ticket's part of the screen";
  EXPECT_GT(rackEnd.x - view.ToReference({-r, 0, 0}).x, 0.6f * kReferenceWidth)
      << "the machine does not use the width of the screen";

  g.game.SetScreen({1280, 720});
  g.driver.Frame();
  EXPECT_LT(glm::distance(nozzleView.Position(), m::kViewNozzle), 1e-4f);
  EXPECT_LT(glm::distance(camera.Position(), m::kViewNozzle), 1e-4f);
  EXPECT_FLOAT_EQ(g.Object("Canvas/BtnSpeed").LocalPosition().y, speedY);
}

// A phone turned while the ticket slides to its parked place: the slide ends at the parked place
// of the new layout, at the size the ticket has there, and turned back the ticket goes back with
// its place.
TEST(Layout, TurningThePhoneWhileTheTicketSlidesParksItWhereTheNewLayoutParksIt) {
  JuegoGame g;
  g.StartMatch(true);
  ASSERT_TRUE(g.Press("Boleto/7"));
  ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
  g.driver.Frame();
  ASSERT_TRUE(g.boleto().mover) << "the ticket did not slide";
  const auto expectParked = [&](const char* shape) {
    SCOPED_TRACE(shape);
    SceneObject& place = g.Object("Canvas/TargetIzq");
    SceneObject& ticket = g.Object("Canvas/Boleto");
    EXPECT_LT(glm::distance(ticket.Position(), place.Position()), 1e-3f);
    EXPECT_FLOAT_EQ(ticket.LocalScale(), Boleto::kEscalaAparcado * place.LocalScale());
  };
  g.game.SetScreen({1080, 2340});
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  g.driver.Frame();
  expectParked("upright");
  EXPECT_GT(g.Object("Canvas/TargetIzq").LocalScale(), 1.0f) << "upright, no larger a ticket";
  g.game.SetScreen({1280, 720});
  g.driver.Frame();
  expectParked("wide again");
}

// The advert's page, while it is up, takes every press in the window at every shape: no control
// at the window's edges, beyond the reference screen, can be pressed past it.
TEST(Layout, TheAdvertsPageTakesEveryPressInTheWindowAtEveryShape) {
  JuegoGame g;
  g.StartMatch(false);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    g.game.SetScreen(shape.window, shape.density);
    g.driver.Frame();
    const std::vector<Control> controls = Controls(g);
    ASSERT_FALSE(controls.empty());
    SceneObject& page = g.Object("Canvas/AnuncioPantalla");
    page.SetActive(true);
    g.driver.Frame();
    const Box visible = Visible(shape.window);
    for (const Control& control : controls) {
      const glm::vec2 centre{control.rect.x + control.rect.z * 0.5f,
                             control.rect.y + control.rect.w * 0.5f};
      if (!visible.Overlaps(Box{centre, centre + glm::vec2(2.0f)})) continue;  // the closed menu
      // Nothing, or the page's own close control.
      const UiElement* hit = HitTest(g.scene(), centre);
      EXPECT_TRUE(!hit || hit->Owner().IsUnder(page))
          << control.name << " is pressed past the page";
    }
    page.SetActive(false);
  }
}

// A kept draw played again: its sheet over the screen takes every press in the window at every
// shape, so that no control at a wide window's edges, nor upright the top row, reaches the
// replayed match.
TEST(Layout, AReplaysSheetTakesEveryPressInTheWindowAtEveryShape) {
  JuegoGame g;
  FinishedDraw kept;
  kept.seed = 1;
  kept.marks = {1, 2, 3};
  kept.presses.emplace();
  DrawReplay replay(g.game, kept);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    g.game.SetScreen(shape.window, shape.density);
    g.driver.Frame();
    SceneObject& sheet = g.Object("Canvas/Repeticion");
    const Box visible = Visible(shape.window);
    int checked = 0;
    for (const Control& control : Controls(g)) {
      const glm::vec2 centre{control.rect.x + control.rect.z * 0.5f,
                             control.rect.y + control.rect.w * 0.5f};
      if (!visible.Overlaps(Box{centre, centre + glm::vec2(2.0f)})) continue;  // the closed menu
      ++checked;
      // Nothing, or the sheet's own control that leaves the replay.
      const UiElement* hit = HitTest(g.scene(), centre);
      EXPECT_TRUE(!hit || hit->Owner().IsUnder(sheet))
          << control.name << " is pressed past the sheet";
    }
    EXPECT_GT(checked, 3);
  }
}

// Every way a ticket is filled and its draw begun parks the ticket for the draw, upright and wide:
// the first ball request sends it to its parked place as Play does, so that Play does not stay
// on it, its backdrop does not stand beside it and, at the end, the statistics stand beside it,
// not over it.
struct TicketPath {
  const char* name;
  bool savedTicket;  // a saved ticket is kept, and its viewer is open while the ticket is filled
  std::function<void(JuegoGame&)> fill;
  const char* draw;  // the first ball request
};
void MarkByHand(JuegoGame& g, int count) {
  for (int n = 1; n <= count; ++n) ASSERT_TRUE(g.Press("Boleto/" + std::to_string(n)));
}
void FillAtRandom(JuegoGame& g, int count) {
  ASSERT_TRUE(g.Press("Boleto/BtnAlePadre/BtnAle" + std::to_string(count)));
  g.Until([&] { return g.boleto().counApuesta == count; }, 10.0, "the random ticket");
}
void FreeMode(JuegoGame& g) {
  ASSERT_TRUE(g.Press("Boleto/BtnAlePadre/BtnModo"));
  ASSERT_TRUE(g.boleto().modo);
}
const TicketPath kTicketPaths[] = {
    {"by hand, then Play", false,
     [](JuegoGame& g) {
       MarkByHand(g, 15);
       ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
     },
     "BtnManual"},
    {"by hand, no Play", false, [](JuegoGame& g) { MarkByHand(g, 15); }, "BtnManual"},
    {"a random 15", false, [](JuegoGame& g) { FillAtRandom(g, 15); }, "BtnManual"},
    {"a random 17, automatic draw", false, [](JuegoGame& g) { FillAtRandom(g, 17); }, "BtnAuto"},
    {"free mode, two numbers", false,
     [](JuegoGame& g) {
       FreeMode(g);
       MarkByHand(g, 2);
     },
     "BtnManual"},
    {"free mode, empty, automatic draw", false, [](JuegoGame& g) { FreeMode(g); }, "BtnAuto"},
    {"a random 15 with the saved ticket open", true,
     [](JuegoGame& g) {
       ASSERT_TRUE(g.Press("BtnVerBoleto"));
       FillAtRandom(g, 15);
     },
     "BtnManual"},
};

void ExpectTheTicketParked(JuegoGame& g) {
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket's slide");
  g.driver.Frame();
  SceneObject& place = g.Object("Canvas/TargetIzq");
  SceneObject& ticket = g.Object("Canvas/Boleto");
  EXPECT_LT(glm::distance(ticket.Position(), place.Position()), 1e-3f) << "the ticket stays";
  EXPECT_FLOAT_EQ(ticket.LocalScale(), Boleto::kEscalaAparcado * place.LocalScale());
  EXPECT_FALSE(g.Shown("Boleto/BtnJugar")) << "Play stays on the ticket";
  EXPECT_FALSE(g.Shown("Boleto/Fondo")) << "the ticket's backdrop stays";
}

TEST(Layout, EveryWayOfFillingAndPlayingATicketParksItUprightAndWide) {
  const Shape shapes[] = {{"1080x2340", {1080, 2340}}, {"1280x720", {1280, 720}}};
  for (const Shape& shape : shapes)
    for (const TicketPath& path : kTicketPaths) {
      SCOPED_TRACE(std::string(path.name) + " at " + shape.name);
      JuegoSetup setup;
      setup.beforeLoad = [&path](test::TestGame& t) {
        if (path.savedTicket) t.prefs->SetInt("GuardarBoleto", 1);
      };
      JuegoGame g(setup);
      g.game.SetScreen(shape.window, shape.density);
      g.StartMatch(false);
      path.fill(g);
      ASSERT_TRUE(g.Press(path.draw));
      ExpectTheTicketParked(g);
    }
}

// A match begun after a restart parks its random ticket too, and at the end the statistics
// stand beside it at every shape.
TEST(Layout, ARandomTicketAfterARestartParksAndTheFinalFramingFits) {
  JuegoGame g;
  g.game.SetScreen({1080, 2340});
  g.StartMatch(false);
  FillAtRandom(g, 15);
  ASSERT_TRUE(g.Press("BtnManual"));
  g.Until([&] { return g.Racked() == 1; }, 60.0, "a ball drawn");
  ASSERT_TRUE(g.PressRestart());
  g.Until([&] { return g.Shown("BtnPlay"); }, 30.0, "Play after the restart");
  g.StartMatch(false);
  FillAtRandom(g, 15);
  ASSERT_TRUE(g.Press("BtnAuto"));
  ExpectTheTicketParked(g);
  g.Until([&] { return g.Reveals() == 1; }, 300.0, "the statistics");
  g.driver.RunFor(4.0);
  ExpectALayoutThatFits(g, "the final framing of a random ticket", InView::Rack);
}

// The least room between a big win's headline and the strip of drawn numbers above it.
constexpr float kHeadlineMargin = 8.0f;

// The draw a seed gives a ticket of 15 numbers marked by hand, drawn automatically; the ticket
// does not change the draw, so a second game of the same seed marking these numbers wins 15.
std::vector<int> DrawOf(std::uint64_t seed, const std::vector<int>& marks) {
  test::TicketGame g(test::TicketSetup{seed, {}, {}, {}});
  g.ToTicket();
  g.TapAll(marks);
  EXPECT_TRUE(g.PressTicket("BtnJugar"));
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  return g.DrawAll();
}

// A 15-match win's headline over the prize, at the final framing of every shape: it covers
// neither the strip of drawn numbers above it nor any other panel.
TEST(Layout, TheBigWinsHeadlineCoversNothingAtEveryShape) {
  std::vector<int> firstFifteen;
  for (int n = 1; n <= 15; ++n) firstFifteen.push_back(n);
  const std::vector<int> draw = DrawOf(1, firstFifteen);
  ASSERT_EQ(draw.size(), 15u);
  ASSERT_EQ(DrawOf(1, draw), draw) << "the ticket changed the draw";

  test::TicketGame g(test::TicketSetup{1, {}, {}, {}});
  g.ToTicket();
  g.TapAll(draw);
  ASSERT_TRUE(g.PressTicket("BtnJugar"));
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  // The smallest window, where the prize stands closest under the strip.
  g.game.SetScreen({800, 600});
  ASSERT_EQ(g.DrawAll(), draw);
  g.Until([&] { return g.Reveals() == 1; }, 300.0, "the statistics");
  // How far the headline stands below the strip of drawn numbers, in reference pixels.
  const auto gap = [&] {
    const glm::vec4 headline = g.Object("Canvas/Premios/Titular15").Ui()->ReferenceRect();
    const glm::vec4 strip = g.Object("Canvas/TiraSorteo").Ui()->ReferenceRect();
    return headline.y - (strip.y + strip.w);
  };
  // Through the celebration, the prize's panel swelling, and after it.
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    g.driver.Frame();
    if (g.Shown("Premios/Titular15")) closest = std::min(closest, gap());
  }
  ASSERT_TRUE(g.Shown("Premios/Titular15"));
  EXPECT_GE(closest, kHeadlineMargin) << "the headline comes up to the strip";
  ExpectALayoutThatFits(g, "the final framing of a 15-match win", InView::Rack);
  for (const Shape& shape : kShapes) {
    g.game.SetScreen(shape.window, shape.density);
    g.driver.Frame();
    EXPECT_GE(gap(), kHeadlineMargin) << "the headline touches the strip at " << shape.name;
  }
  EXPECT_TRUE(g.Shown("Premios/Titular15")) << "the headline left";
}

// A kept draw watched again: its notice, and the control that leaves the replay, lie in the
// window at every shape, over none of the machine's parts in view and none of the panels (the
// advert's banner too), before Play, mid-draw and in the final framing.
TEST(Layout, TheReplayNoticeCoversNothingFromMarkingToTheFinalFraming) {
  TempDir dir;
  std::unique_ptr<DrawHistory> history;
  FinishedDraw kept;
  {
    JuegoGame player(KeepingHistory(dir, history));
    player.StartMatch();
    for (int n = 1; n <= 15; ++n) ASSERT_TRUE(player.Press("Boleto/" + std::to_string(n)));
    ASSERT_TRUE(player.Press("Boleto/BtnJugar"));
    player.Until([&] { return !player.boleto().mover; }, 5.0, "the ticket parked");
    ASSERT_TRUE(player.Press("BtnAuto"));
    player.Until([&] { return history->Size() == 1; }, 400.0, "the draw kept");
    kept = history->Last(1).front();
  }
  ASSERT_TRUE(DrawReplay::Replayable(kept));
  JuegoSetup setup;
  setup.seed = kept.seed;
  setup.beforeLoad = [&kept](test::TestGame& t) { DrawReplay::Prepare(*t.prefs, kept); };
  JuegoGame g(setup);
  bool left = false;
  DrawReplay replay(g.game, kept, {}, [&left] { left = true; });
  // The banner of a window with an advert service, which a headless game does not show.
  g.Object("Canvas/AnuncioBanner").SetActive(true);
  ASSERT_TRUE(g.Shown("Repeticion/BtnSalir"));
  ExpectALayoutThatFits(g, "a replay before play", InView::Nothing);
  g.Until([&] { return g.Racked() == 3; }, 120.0, "three balls drawn");
  ExpectALayoutThatFits(g, "a replay's drawing", InView::Machine);
  g.Until([&] { return g.Reveals() == 1; }, 300.0, "the statistics");
  g.driver.RunFor(4.0);
  ExpectALayoutThatFits(g, "a replay's final framing", InView::Rack);
  EXPECT_FALSE(left);
}

// Upright, the language panel drops from its button at the top of the screen, as it does wide.
TEST(Layout, UprightTheLanguagePanelDropsFromItsButton) {
  JuegoGame g;
  g.game.SetScreen({1080, 2340});
  g.driver.Frame();
  ASSERT_TRUE(g.Press("BtnBanderas"));
  g.driver.RunFor(1.0);
  const glm::vec4 button = g.Button("BtnBanderas").ReferenceRect();
  const glm::vec4 flags = g.Object("Canvas/Banderas/Panel").Ui()->ReferenceRect();
  ASSERT_TRUE(g.Shown("Banderas/Panel"));
  EXPECT_LT(button.y, WindowToReference({0, 0}, {1080, 2340}).y + 200.0f)
      << "the button is not at the top";
  EXPECT_NEAR(flags.x + flags.z * 0.5f, button.x + button.z * 0.5f, 1.0f);
  EXPECT_GT(flags.y, button.y) << "the language panel is not under its button";
  EXPECT_LT(flags.y, button.y + button.w + 150.0f) << "the language panel is not under its button";
}

}  // namespace
}  // namespace bombo
