#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

std::pair<std::string, std::string> Line(const TIniObject& object) {
  std::string name, value;
  object.IniLine(name, RecordTextMax, RecordTextMax, value);
  return {name, value};
}

// The default trigger value with position p (1-based) replaced.
std::string TriggerValueWith(int p, const std::string& field) {
  std::vector<std::string> fields = {"0", "2", "0", "0", "0", "-1", "0", "0", "-1",
                                     "0", "0", "-1", "-1", "-1", "0", "-1", "-1", "-1"};
  fields[static_cast<size_t>(p - 1)] = field;
  std::string value;
  for (size_t i = 0; i < fields.size(); ++i) value += (i ? "," : "") + fields[i];
  return value;
}

}  // namespace

TEST(Trigger, DefaultLineParsesAndWritesBackUnchanged) {
  const TTrigger trigger(std::string("x=") + TTrigger::DefaultValue);
  ASSERT_EQ(trigger.ErrorCode, 0);
  EXPECT_EQ(trigger.Kind, 2048);
  EXPECT_EQ(trigger.SortKey, 2048);
  EXPECT_EQ(trigger.SearchKey, -1);
  EXPECT_EQ(trigger.Name, "x");
  EXPECT_EQ(trigger.GetName(), "x");
  EXPECT_EQ(trigger.Value(2), 2);
  EXPECT_EQ(trigger.Value(18), -1);
  EXPECT_EQ(trigger.Event1Team, "");
  EXPECT_EQ(Line(trigger), std::make_pair(std::string("x"), std::string(TTrigger::DefaultValue)));
}

// Each position at the edges of its range, and the code its failure gives.
TEST(Trigger, EveryPositionIsCheckedAgainstItsRange) {
  struct Row {
    int position;
    std::string field;
    int32_t code;
  };
  const std::vector<Row> rows = {
      {1, "2", 0},      {1, "3", 10},      {1, "-1", 10},     {2, "19", 0},     {2, "20", 4},
      {3, "3", 0},      {3, "4", 103},     {4, "1", 0},       {4, "2", 104},    {5, "32", 0},
      {5, "33", 105},   {6, "1000", 0},    {6, "-2", 106},    {6, "1001", 106}, {7, "-99999", 0},
      {7, "", 107},     {8, "32", 0},      {8, "-1", 108},    {9, "1000", 0},   {9, "1001", 109},
      {10, "x", 110},   {11, "36", 0},     {11, "37", 111},   {12, "5000", 0},  {12, "5 ", 112},
      {13, "-7", 0},    {13, "$", 113},    {14, "-253", 0},   {14, "1e3", 114}, {15, "36", 0},
      {15, "37", 115},  {16, " 5", 0},     {16, "+5", 0},     {16, "--5", 116}, {17, "$1F", 0},
      {17, "2147483648", 117}, {18, "-2147483648", 0}, {18, "$123456789", 118},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("position " + std::to_string(r.position) + " '" + r.field + "'");
    const TTrigger trigger("t=" + TriggerValueWith(r.position, r.field));
    EXPECT_EQ(trigger.ErrorCode, r.code);
  }
  // The fields are read as numbers: a blank in front is allowed, "$" and hexadecimal digits too.
  const TTrigger read("t=" + TriggerValueWith(16, " 5"));
  EXPECT_EQ(read.Value(16), 5);
  const TTrigger hex("t=" + TriggerValueWith(17, "$1F"));
  EXPECT_EQ(hex.Value(17), 31);
}

TEST(Trigger, NamesAndFieldCounts) {
  struct Row {
    std::string line;
    int32_t code;
    std::string name;
    std::string written;  // the value written back, when it parsed
  };
  const std::string value = TTrigger::DefaultValue;
  const std::vector<Row> rows = {
      {"=" + value, 2, "", ""},
      {value, 10, "", ""},  // no "=": the whole line is the name and the value is empty
      {"only17=0,2,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1", 118, "", ""},
      {"extra=" + value + ",99", 0, "extra", value},
      {"a name of twenty-five ch=" + value, 0, "a name of twenty-fiv", value},
      {"Mixed Case=" + value, 0, "Mixed Case", value},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    const TTrigger trigger(r.line);
    EXPECT_EQ(trigger.ErrorCode, r.code);
    if (r.code != 0) continue;
    EXPECT_EQ(Line(trigger), std::make_pair(r.name, r.written));
  }
}

TEST(Trigger, WrittenValuesFollowTheFields) {
  TTrigger trigger(std::string("t=") + TTrigger::DefaultValue);
  for (int p = 1; p <= TTrigger::ValueCount; ++p) trigger.Value(p) = p * (p % 2 ? -1 : 1);
  EXPECT_EQ(Line(trigger).second, "-1,2,-3,4,-5,6,-7,8,-9,10,-11,12,-13,14,-15,16,-17,18");
  // A value longer than the capacity is cut.
  std::string name, text;
  trigger.IniLine(name, 3, 10, text);
  EXPECT_EQ(name, "t");
  EXPECT_EQ(text, "-1,2,-3,4,");
}

TEST(TeamType, DefaultLineParsesAndWritesBackUnchanged) {
  const TTeamType team(std::string("team=") + TTeamType::DefaultValue);
  ASSERT_EQ(team.ErrorCode, 0);
  EXPECT_EQ(team.Kind, 1024);
  EXPECT_EQ(team.SortKey, 1024);
  EXPECT_EQ(team.SearchKey, -1);
  EXPECT_EQ(team.Owner, 1);
  EXPECT_EQ(team.Priority, 7);
  EXPECT_EQ(team.Waypoint, -1);
  EXPECT_EQ(team.Trigger, -1);
  EXPECT_EQ(team.Members[0], 1);  // E1
  EXPECT_EQ(team.Orders[0].Order, -1);
  EXPECT_EQ(Line(team), std::make_pair(std::string("team"), std::string(TTeamType::DefaultValue)));
}

TEST(TeamType, MembersAndOrdersAreWrittenInTheirOwnOrder) {
  struct Row {
    std::string value;
    std::string written;
  };
  const std::vector<Row> rows = {
      // A second entry for the same member replaces the first; IDs in any case.
      {"1,0,7,0,0,-1,-1,2,E1:3,e1:5,0", "1,0,7,0,0,-1,-1,1,E1:5,0"},
      // Members in TechnoTypes order: infantry before vehicles.
      {"1,0,7,0,0,-1,-1,2,4TNK:1,E1:2,1,3:5", "1,0,7,0,0,-1,-1,2,E1:2,4TNK:1,1,3:5"},
      // Ships after aircraft after vehicles; orders keep their line order.
      {"9,31,255,255,255,99,12,3,DD:30,TRAN:2,1TNK:1,3,16:-4,0:0,3: $10",
       "9,31,255,255,255,99,12,3,1TNK:1,TRAN:2,DD:30,3,16:-4,0:0,3:16"},
      // No members, no orders; fields after the last order are ignored.
      {"0,0,0,0,0,0,0,0,0,junk", "0,0,0,0,0,0,0,0,0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    const TTeamType team("T=" + r.value);
    ASSERT_EQ(team.ErrorCode, 0);
    EXPECT_EQ(Line(team).second, r.written);
  }
  const TTeamType team("T=1,0,7,0,0,-1,-1,2,4TNK:1,E1:2,2,3:5,11:-1");
  EXPECT_EQ(team.Members[26], 1);  // 4TNK is the first vehicle
  EXPECT_EQ(team.Orders[0].Order, 3);
  EXPECT_EQ(team.Orders[0].Argument, 5);
  EXPECT_EQ(team.Orders[1].Order, 11);
  EXPECT_EQ(team.Orders[1].Argument, -1);
  EXPECT_EQ(team.Orders[2].Order, -1);
}

TEST(TeamType, EveryFieldIsCheckedWithItsCode) {
  struct Row {
    std::string line;
    int32_t code;
  };
  const std::vector<Row> rows = {
      {"=1,0,7,0,0,-1,-1,1,E1:1,0", 2},
      {"T=20,0,7,0,0,-1,-1,1,E1:1,0", 4},
      {"T=1,32,7,0,0,-1,-1,1,E1:1,0", 102},
      {"T=1,0,256,0,0,-1,-1,1,E1:1,0", 103},
      {"T=1,0,7,-1,0,-1,-1,1,E1:1,0", 104},
      {"T=1,0,7,0,256,-1,-1,1,E1:1,0", 105},
      {"T=1,0,7,0,0,-2,-1,1,E1:1,0", 106},
      {"T=1,0,7,0,0,100,-1,1,E1:1,0", 106},
      {"T=1,0,7,0,0,-1,x,1,E1:1,0", 107},
      {"T=1,0,7,0,0,-1,-1,63,E1:1,0", 108},
      {"T=1,0,7,0,0,-1,-1,-1,E1:1,0", 108},
      {"T=1,0,7,0,0,-1,-1,1,XX:1,0", 109},   // not a member type
      {"T=1,0,7,0,0,-1,-1,1,E1:0,0", 109},   // count 0
      {"T=1,0,7,0,0,-1,-1,1,E1:31,0", 109},  // count 31
      {"T=1,0,7,0,0,-1,-1,1,E1,0", 109},     // no colon
      {"T=1,0,7,0,0,-1,-1,1,:1,0", 109},     // no ID
      {"T=1,0,7,0,0,-1,-1,2,E1:1,E2:x,0", 110},
      {"T=1,0,7,0,0,-1,-1,2,E1:1,E2:1", 111},  // M missing: 109 + N
      {"T=1,0,7,0,0,-1,-1,1,E1:1,31", 110},
      {"T=1,0,7,0,0,-1,-1,1,E1:1,1,17:0", 111},   // order 17
      {"T=1,0,7,0,0,-1,-1,1,E1:1,1,3:", 111},     // no argument
      {"T=1,0,7,0,0,-1,-1,1,E1:1,2,3:1", 112},    // second order missing
      {"T=1,0,7,0,0,-1,-1,0,2,3:1,-1:0", 111},    // N = 0: orders from position 10
      {"T=1,0,7,0,0,-1,-1,0,0", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(TTeamType(r.line).ErrorCode, r.code);
  }
}

TEST(TeamType, LongValuesAreCutToTheCapacity) {
  // Thirty orders with long arguments exceed 255 characters.
  std::string value = "1,0,7,0,0,-1,-1,0,30";
  for (int i = 0; i < 30; ++i) value += ",16:-2000000000";
  const TTeamType team("T=" + value);
  ASSERT_EQ(team.ErrorCode, 0);
  const auto line = Line(team);
  EXPECT_EQ(line.second.size(), 255u);
  EXPECT_EQ(line.second, value.substr(0, 255));
}
