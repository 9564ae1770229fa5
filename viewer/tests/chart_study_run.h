#pragma once
// The eccentric study of a sandy bearing layer by the chart method, confirmed as it opens on a
// work folder the chain has run in: the chart-method window writes its print data there.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "examples/example_designs.h"
#include "examples/tests/chain_support.h"
#include "frontend/results/chart_method_window.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::viewer::testing {

// The example's design changed by `change` (the same change the folder's run was made with);
// the window confirmed by OK must show no box.
inline void confirm_chart_study(const std::filesystem::path& dir, const std::string& example,
                                const std::function<void(design::DesignData&)>& change) {
    namespace fs = std::filesystem;
    for (const char* chart : {"FAI30.CSV", "FAI35.CSV", "FAI40.CSV", "FAI45.CSV"}) {
        fs::copy_file(example_chain::kSource / "data" / chart, dir / chart,
                      fs::copy_options::overwrite_existing);
    }
    design::DesignData d;
    design::ResetDesignData(d);
    for (const auto& e : examples::example_designs()) {
        if (e.name == example) e.build(d, example_chain::kSource / "data");
    }
    change(d);
    ui::ScriptedMessagePresenter boxes;
    results::ChartMethodWindow chart(d, dir, boxes, nullptr);
    chart.show();
    QTest::mouseClick(chart.ok_button, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace kostra::viewer::testing
