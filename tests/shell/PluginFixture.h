// A fixture for driving a plug-in object in this process against a live
// reference host: start-up and shut-down messages filled as the host fills
// them, the basic suite made current for the test, and a shut-down at the
// end of a test that left the plug-in running. Fixtures derive with their
// plug-in class and check in TearDown what must have been given back.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QMCodes.h"
#include "QMMessages.h"
#include "core/Host.h"
#include "hostapi/HostSuites.h"

template <class PluginType>
class PluginFixture : public ::testing::Test {
 protected:
  void SetUp() override { qm::CurrentBasicSuite() = host_.basicSuite(); }
  void TearDown() override {
    if (plugin_) ShutDown();
    EXPECT_EQ(host_.suites().outstandingTotal(), 0);
  }

  void Fill(SPMessageData& d) {
    d.SPCheck = kSPValidSPMessageData;
    d.self = host_.pluginRef();
    d.basic = host_.basicSuite();
  }
  ASErr StartUp() {
    plugin_ = std::make_unique<PluginType>(host_.pluginRef());
    SPInterfaceMessage startup{};
    Fill(startup.d);
    return plugin_->OnStartup(&startup);
  }
  void ShutDown() {
    SPInterfaceMessage shutdown{};
    Fill(shutdown.d);
    EXPECT_EQ(plugin_->OnShutdown(&shutdown), qm::kNoErr);
    plugin_.reset();
  }

  quillhost::Host host_;
  std::unique_ptr<PluginType> plugin_;
};
