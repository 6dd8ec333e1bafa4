#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include "gui/ListingPrinter.h"

namespace {

// A configuration whose listing is longer than one page: every channel with every user.
kvr::RepeaterSystem LongConfiguration() {
    kvr::RepeaterSystem system;
    system.Reset();
    for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c) {
        kvr::RepeaterChannel channel = system.Channel(c);
        channel.SetField(kvr::ChannelField::RxFreq, "440.000000");
        for (int slot = 0; slot < kvr::RepeaterUser::kSlotCount; ++slot) {
            kvr::RepeaterUser user = channel.User(slot);
            user.SetField(kvr::UserField::RxCode, "67.0");
            channel.SetUser(slot, user);
        }
        system.SetChannel(c, channel);
    }
    return system;
}

TEST(ListingPreview, ShowsThePagesOfTheReport) {
    int shownPages = -1;
    // Preview runs its dialog modally: look at it once it is up, then close it.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        look.stop();
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
            shownPages = preview->pageCount();
        }
        dialog->reject();
    });
    look.start(10);
    kvr::Preview(kvr::BuildListingReport(LongConfiguration(), "club.rpt", "d"), nullptr);
    EXPECT_GT(shownPages, 1);
}

}  // namespace
