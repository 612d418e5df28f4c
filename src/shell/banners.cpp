#include "banners.h"

#include "names/controlnames.h"
#include "onlinesettings.h"
#include "platform/http.h"
#include "platform/hyperlinkbox.h"
#include "platform/program.h"
#include "platform/shapebox.h"
#include "platform/webview.h"

#include <utility>

namespace shell {

bool ProbeInternet()
{
    // Any body that the fetch gives counts as online, whatever it holds: its first byte
    // settles the question, and the window does not wait for the rest.
    return !platform::FetchUrl(Online().ProbeUrl, 1).isEmpty();
}

void ShowBannerFrames()
{
    // A frame shows its view's page only once that page has arrived: a frame opened at
    // once would show a blank or broken page over the header and the bottom edge
    // whenever the banner site does not answer. The pages are asked for in the frames'
    // order, and each frame opens as its own page arrives; the window never waits.
    const std::pair<const QString &, const QString &> banners[] = {
        {names::kTopBannerFrame, names::kTopBannerView},
        {names::kSideBannerFrame, names::kSideBannerView},
        {names::kBottomBannerFrame, names::kBottomBannerView},
    };
    for (const auto &[frameName, viewName] : banners) {
        auto *frame = platform::Control<platform::ShapeBox>(frameName);
        auto *view = platform::Control<platform::WebView>(viewName);
        if (!frame || !view)
            continue;
        QObject::connect(view, &platform::WebView::loadFinished, frame, &QWidget::setVisible);
        view->load();
    }
}

void OpenHelpPage() { platform::OpenHyperlink(platform::Control<platform::HyperlinkBox>(names::kHelpLink)); }

} // namespace shell
