// The scenario picker ("Load Scenario") on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "GuiTestUtil.h"
#include "core/Messages.h"
#include "dialogs/ScenarioPicker.h"
#include "graphics/GameData.h"
#include "testutil/DemoDataDir.h"
#include "testutil/ScopedGuards.h"
#include "testutil/TestUtil.h"

namespace {


// A working directory with scenario files, the demo data set open as the program opens it, messages
// recorded.
struct PickerRun {
  testutil::TempDir work;
  testutil::ScopedCurrentDir cwd;
  TRecordingSink messages;
  TScopedMessageSink scoped{&messages};
  explicit PickerRun(bool withArchive = true) {
    QDir::setCurrent(Q(work.str()));
    if (withArchive) {
      const std::string demo = testutil::DemoDataDir();
      EXPECT_TRUE(GameData().HasGameData(demo));
      EXPECT_TRUE(GameData().OpenDataSet(demo, demo));
    }
  }
  ~PickerRun() {
    GameData().CloseDataSet();
    GameData().GameDataLayout = TGameData::LayoutNotFound;
  }
  void Write(const std::string& name, const std::string& text) const { testutil::WriteFile(work.file(name), text); }
};

QStringList Lines(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

QListWidget& ListOf(QWidget& picker) {
  auto* list = picker.findChild<QListWidget*>("ListBox1");
  EXPECT_NE(list, nullptr);
  return *list;
}

const char* const Scenario = "[Basic]\r\nName=A file scenario\r\n[Map]\r\nWidth=50\r\nHeight=40\r\nTheater=SNOW\r\n";

}  // namespace

TEST(ScenarioPicker, WindowHasItsCaptionSizeAndControls) {
  PickerRun run(false);
  TFSScenario picker;
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  EXPECT_EQ(picker.windowTitle(), "Load Scenario");
  const QRect area = picker.screen()->availableGeometry();
  // 10/13 of the screen's width and height, rounded, frame included, and centred.
  const QRect frame = picker.frameGeometry();
  EXPECT_EQ(frame.width(), (area.width() * 10 + 6) / 13);
  EXPECT_EQ(frame.height(), (area.height() * 10 + 6) / 13);
  EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
  QListWidget& list = ListOf(picker);
  // Fixed pitch, so that the columns line up: every character as wide as any other.
  const QFontMetrics metrics(list.font());
  EXPECT_EQ(metrics.horizontalAdvance("iiiiiiii"), metrics.horizontalAdvance("MMMMMMMM"))
      << QFontInfo(list.font()).family().toStdString();
  EXPECT_EQ(metrics.horizontalAdvance("        "), metrics.horizontalAdvance("<no nam>"));
  EXPECT_FALSE(list.isSortingEnabled());  // the lines come in the list order already
  for (const char* name : {"OKBtn", "CancelBtn", "RefreshBtn"}) {
    auto* button = picker.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    // On the right of the list.
    EXPECT_GE(button->geometry().left(), list.geometry().right()) << name;
  }
}

TEST(ScenarioPicker, RefreshListsFilesThenArchiveEntriesSortedAndSelectsTheFirst) {
  PickerRun run;
  run.Write("scz.ini", Scenario);
  run.Write("SCB.INI", Scenario);
  run.Write("map.MPR", Scenario);
  run.Write("readme.txt", Scenario);
  TFSScenario picker;
  picker.Refresh();
  QListWidget& list = ListOf(picker);
  const QStringList lines = Lines(list);
  // What the model lists for the current directory and the scenario archive, in its order.
  QStringList expected;
  for (const std::string& line : ScenarioPickerLines("", GameData().ScenarioMix)) expected << Q(line);
  EXPECT_EQ(lines, expected);
  ASSERT_GE(lines.size(), 4);
  EXPECT_TRUE(lines[0].startsWith("file  map.MPR       A file"));
  EXPECT_EQ(lines[1], "file  SCB.INI       A file scenario                  50  40  SNOW");
  EXPECT_TRUE(lines[2].startsWith("file  scz.ini       A file"));
  EXPECT_TRUE(lines[3].startsWith("mix   "));
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(picker.SelectedLine(), lines[0]);
  EXPECT_EQ(picker.SelectedFileName(), "map.MPR");
  EXPECT_FALSE(picker.SelectedFromArchive());

  // Refresh lists again: a new file shows, the selection goes back to the first line.
  list.setCurrentRow(3);
  EXPECT_TRUE(picker.SelectedFromArchive());
  run.Write("sca.ini", Scenario);
  QTest::mouseClick(picker.findChild<QPushButton*>("RefreshBtn"), Qt::LeftButton);
  EXPECT_EQ(list.count(), lines.size() + 1);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_TRUE(picker.SelectedLine().startsWith("file  map.MPR"));
  EXPECT_TRUE(Lines(list).contains("file  sca.ini       A file scenario                  50  40  SNOW"));
  EXPECT_TRUE(run.messages.entries.empty());
}

TEST(ScenarioPicker, EmptyDirectoryAndNoArchiveGiveAnEmptyListAndNoSelection) {
  PickerRun run(false);
  TFSScenario picker;
  picker.Refresh();
  EXPECT_EQ(ListOf(picker).count(), 0);
  EXPECT_EQ(picker.SelectedLine(), "");
  EXPECT_EQ(picker.SelectedFileName(), "");
}

TEST(ScenarioPicker, UnreadableFilesAreReportedAndTheOthersListed) {
  PickerRun run(false);
  run.Write("sca.ini", Scenario);
  std::filesystem::create_symlink(run.work.file("nowhere"), run.work.path() / "scb.ini");
  TFSScenario picker;
  picker.Refresh();
  EXPECT_EQ(Lines(ListOf(picker)).size(), 1);
  EXPECT_EQ(run.messages.Texts(),
            std::vector<std::string>{"Can't read the scenario file scb.ini: No such file or directory"});
}

TEST(ScenarioPicker, DoubleClickActsAsOkAndCancelAsCancel) {
  struct Row {
    const char* what;
    int row;        // the line chosen
    bool doubleClick;  // else the button below
    const char* button;
    int result;
    const char* fileName;  // SelectedFileName afterwards
  };
  const Row rows[] = {
      {"double click on the third line", 2, true, nullptr, QDialog::Accepted, "scc-with-a-long-name.ini"},
      {"OK on the second line", 1, false, "OKBtn", QDialog::Accepted, "scb.ini"},
      {"Cancel", 1, false, "CancelBtn", QDialog::Rejected, "scb.ini"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PickerRun run(false);
    run.Write("sca.ini", Scenario);
    run.Write("scb.ini", Scenario);
    run.Write("scc-with-a-long-name.ini", Scenario);
    TFSScenario picker;
    picker.Refresh();
    bool listHadFocus = false;
    guitest::AnswerModal([&](QWidget* w) {
      QListWidget& list = ListOf(*w);
      listHadFocus = w->focusWidget() == &list;
      list.setCurrentRow(r.row);
      if (r.doubleClick) {
        // Qt's order for a double click: press, release, double click (in place of the second press).
        const QPoint at = list.visualItemRect(list.item(r.row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
      } else {
        QTest::mouseClick(w->findChild<QPushButton*>(r.button), Qt::LeftButton);
      }
    });
    EXPECT_EQ(picker.exec(), r.result);
    EXPECT_TRUE(listHadFocus);
    EXPECT_EQ(picker.SelectedLine(), ListOf(picker).item(r.row)->text());
    EXPECT_EQ(picker.SelectedFileName(), r.fileName);
  }
}

// The column headers sort the lines by a click (a second click the other way), keeping the chosen
// scenario chosen; the chosen scenario's radar picture shows beside the list.
TEST(ScenarioPicker, HeadersSortTheLinesAndTheChosenScenarioShowsItsRadar) {
  PickerRun run(false);
  run.Write("sca.ini", "[Basic]\r\nName=Zulu\r\n[Map]\r\nX=1\r\nY=1\r\nWidth=20\r\nHeight=20\r\nTheater=SNOW\r\n");
  run.Write("scb.ini", "[Basic]\r\nName=Alpha\r\n[Map]\r\nX=1\r\nY=1\r\nWidth=64\r\nHeight=64\r\nTheater=TEMPERATE\r\n");
  run.Write("scc.ini", "[Basic]\r\nName=Mike\r\n[Map]\r\nX=1\r\nY=1\r\nWidth=30\r\nHeight=10\r\nTheater=INTERIOR\r\n");
  TFSScenario picker;
  picker.Refresh();
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  auto* header = picker.findChild<QHeaderView*>("PickerHeader1");
  ASSERT_NE(header, nullptr);
  QStringList captions;
  for (int i = 0; i < header->count(); ++i) captions << header->model()->headerData(i, Qt::Horizontal).toString();
  EXPECT_EQ(captions, (QStringList{"Source", "File", "Name", "Size", "Theater"}));
  // Over the list, each section ending where its column of the lines ends.
  QListWidget& list = ListOf(picker);
  EXPECT_LE(header->geometry().bottom(), list.geometry().top());
  const int character = QFontMetrics(list.font()).horizontalAdvance('M');
  EXPECT_NEAR(header->sectionPosition(2) - header->sectionPosition(1), 14 * character, 1);

  auto files = [&] {
    QStringList names;
    for (const QString& line : Lines(list)) names << line.mid(6, 7);
    return names;
  };
  ListOf(picker).setCurrentRow(1);  // scb.ini
  struct Click {
    int section;
    QStringList files;
  };
  const Click clicks[] = {{2, {"scb.ini", "scc.ini", "sca.ini"}},   // Name: Alpha, Mike, Zulu
                          {2, {"sca.ini", "scc.ini", "scb.ini"}},   // again: the other way
                          {3, {"scc.ini", "sca.ini", "scb.ini"}},   // Size: 300, 400, 4096 cells
                          {4, {"scc.ini", "sca.ini", "scb.ini"}}};  // Theater
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.section);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(c.section) + 5, header->height() / 2));
    EXPECT_EQ(files(), c.files);
    EXPECT_EQ(picker.SelectedFileName(), "scb.ini");
  }
  // Refresh lists in the list order again.
  picker.Refresh();
  EXPECT_EQ(files(), (QStringList{"sca.ini", "scb.ini", "scc.ini"}));

  // The radar picture of the chosen scenario: its playable rectangle framed in colour 15.
  for (int row : {0, 1}) {
    list.setCurrentRow(row);
    const QImage radar = picker.RadarPicture();
    ASSERT_EQ(radar.size(), QSize(128, 128));
    const int side = row == 0 ? 20 : 64;
    EXPECT_EQ(radar.pixelIndex(0, 0), 15);
    EXPECT_EQ(radar.pixelIndex(side + 1, side + 1), 15);
    EXPECT_NE(radar.pixelIndex(side + 2, side + 2), 15);
  }
  auto* shown = picker.findChild<QLabel*>("PickerRadar1");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->pixmap().isNull());
  EXPECT_GE(shown->geometry().left(), list.geometry().right());
}
