// The twenty parameters at the positions and values their table gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KalvixLevrider.h"

namespace
{
class ParameterSet : public ::testing::Test
{
protected:
  std::string Shown(int idx)
  {
    char buf[IParam::kMaxTextLen];
    plug->GetParam(idx)->FormatCurrentDisplay(buf, true);
    return buf;
  }

  std::unique_ptr<KalvixLevrider> plug = std::make_unique<KalvixLevrider>();
};
} // namespace

TEST_F(ParameterSet, TableOfDeclarations)
{
  const struct
  {
    int idx;
    const char* name;
    IParam::EParamType type;
    double def, min, max, step, shape;
    const char* label;
    const char* shown;
  } rows[] = {
    {kRefSource, "Reference source", IParam::kTypeEnum, 0, 0, 1, 0.1, 1, "", "External"},
    {kRefAttack, "Ref. Attack", IParam::kTypeDouble, 500, 10, 3000, 1, 1, "ms", "500"},
    {kRefRelease, "Ref. Release", IParam::kTypeDouble, 1000, 10, 3000, 1, 1, "ms", "1000"},
    {kRefHpf, "Ref. HPF", IParam::kTypeDouble, 100, 20, 3000, 1, 2, "Hz", "100"},
    {kRefLpf, "Ref. LPF", IParam::kTypeDouble, 20000, 3000, 20000, 1, 2, "Hz", "20000"},
    {kGainLevel, "Gain/Level", IParam::kTypeDouble, 0, -30, 30, 0.1, 1, "dB", "0.0"},
    {kMainAttack, "Main Attack", IParam::kTypeDouble, 500, 10, 3000, 1, 1, "ms", "500"},
    {kMainRelease, "Main Release", IParam::kTypeDouble, 1000, 10, 3000, 1, 1, "ms", "1000"},
    {kMaxGain, "Max Gain", IParam::kTypeInt, 12, 0, 12, 1, 1, "dB", "12"},
    {kMinGain, "Min Gain", IParam::kTypeInt, -12, -12, 0, 1, 1, "dB", "-12"},
    {kGainRange, "Gain Range", IParam::kTypeDouble, 50, 1, 100, 1, 1, "%", "50"},
    {kReverse, "Reverse gain", IParam::kTypeBool, 0, 0, 1, 0.1, 1, "", "off"},
    {kPeakRms, "Peak/RMS", IParam::kTypeEnum, 0, 0, 1, 0.1, 1, "", "RMS"},
    {kAutomation, "Automation", IParam::kTypeEnum, 0, 0, 2, 0.1, 1, "", "Ignore"},
    {kRefLink, "Ref. Att. Rel. Link", IParam::kTypeBool, 0, 0, 1, 0.1, 1, "", "off"},
    {kMainLink, "Main Att. Rel. Link", IParam::kTypeBool, 0, 0, 1, 0.1, 1, "", "off"},
    {kMinMaxLink, "Min Max Gain Link", IParam::kTypeBool, 0, 0, 1, 0.1, 1, "", "off"},
    {kClassic, "Classic", IParam::kTypeBool, 0, 0, 1, 0.1, 1, "", "off"},
    {kGain, "Gain", IParam::kTypeDouble, 0, -12, 12, 0.1, 1, "dB", "0.0"},
    {kGateLevel, "Gate Level", IParam::kTypeDouble, -20, -60, 0, 1, 1, "dB", "-20"},
  };
  ASSERT_EQ(20, plug->NParams());
  ASSERT_EQ(20u, sizeof(rows) / sizeof(rows[0]));
  for (const auto& r : rows)
  {
    const IParam* p = plug->GetParam(r.idx);
    ASSERT_NE(nullptr, p);
    SCOPED_TRACE(r.name);
    EXPECT_STREQ(r.name, p->GetName());
    EXPECT_EQ(r.type, p->Type());
    EXPECT_EQ(r.def, p->GetDefault());
    EXPECT_EQ(r.def, p->Value());
    EXPECT_EQ(r.min, p->GetMin());
    EXPECT_EQ(r.max, p->GetMax());
    EXPECT_EQ(r.step, p->GetStep());
    EXPECT_EQ(r.shape, p->GetShape());
    EXPECT_STREQ("", p->GetGroup());
    EXPECT_TRUE(p->GetCanAutomate());
    EXPECT_EQ(std::string(r.shown), Shown(r.idx));
    if (p->DisplayTextCount() == 0) { EXPECT_STREQ(r.label, p->GetLabel()); }
  }
  EXPECT_EQ(nullptr, plug->GetParam(-1));
  EXPECT_EQ(nullptr, plug->GetParam(20));
}

TEST_F(ParameterSet, PositionsTheTableNames)
{
  const struct { int idx; double x; double value; } cases[] = {
    {kRefHpf, 0.5, 765.}, {kRefLpf, 0.5, 7250.}, {kMaxGain, 0.5, 6.}, {kMinGain, 0.5, -6.},
  };
  for (const auto& c : cases)
  {
    IParam* p = plug->GetParam(c.idx);
    p->SetFromNormalized(c.x);
    EXPECT_EQ(c.value, p->Value()) << p->GetName();
  }
  EXPECT_EQ(1., plug->GetParam(kRefLpf)->ToNormalized(20000.));
}

TEST_F(ParameterSet, OneDecimalForGainAndLevel)
{
  plug->GetParam(kGain)->SetValue(-3.5);
  plug->GetParam(kGainLevel)->SetValue(-3.5);
  EXPECT_EQ("-3.5", Shown(kGain));
  EXPECT_EQ("-3.5", Shown(kGainLevel));
}

TEST_F(ParameterSet, ListTextsInValueOrder)
{
  const struct { int idx; std::vector<std::string> texts; } lists[] = {
    {kRefSource, {"External", "Internal"}},
    {kPeakRms, {"RMS", "Peak"}},
    {kAutomation, {"Ignore", "Read", "Write"}},
    {kReverse, {"off", "on"}},
  };
  for (const auto& l : lists)
  {
    const IParam* p = plug->GetParam(l.idx);
    ASSERT_EQ(static_cast<int>(l.texts.size()), p->DisplayTextCount());
    for (size_t v = 0; v < l.texts.size(); ++v)
    {
      EXPECT_EQ(l.texts[v], p->GetDisplayText(static_cast<int>(v)));
      int at = -1;
      EXPECT_EQ(l.texts[v], p->GetDisplayTextAt(static_cast<int>(v), &at));
      EXPECT_EQ(static_cast<int>(v), at);
    }
  }
}
