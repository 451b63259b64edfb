#pragma once
// Comparing a solved layout's cells with a table of expected ones, shared by the solver's
// tests and the effect layout's.
#include "layout/Result.h"
#include <gtest/gtest.h>
#include <vector>

namespace drevane::test
{
struct ExpectedCell
{
    const char* id;
    float x, y, w, h;
    cv::layout::RowKind rowKind;
    cv::layout::WidgetKind widgetKind;
    int page;
};

inline void expectCell (const cv::layout::Cell& c, const ExpectedCell& e)
{
    SCOPED_TRACE (e.id);
    EXPECT_EQ (c.id, juce::String (e.id));
    EXPECT_NEAR (c.x, e.x, 1e-3);
    EXPECT_NEAR (c.y, e.y, 1e-3);
    EXPECT_NEAR (c.w, e.w, 1e-3);
    EXPECT_NEAR (c.h, e.h, 1e-3);
    EXPECT_EQ (c.rowKind, e.rowKind);
    EXPECT_EQ (c.widgetKind, e.widgetKind);
    EXPECT_EQ (c.page, e.page);
}

inline void expectCells (const cv::layout::Result& r, const std::vector<ExpectedCell>& expected)
{
    ASSERT_EQ (r.cells.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expectCell (r.cells[i], expected[i]);
}
} // namespace drevane::test
