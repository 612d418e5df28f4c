#include "banners.h"

#include "names/controlnames.h"
#include "onlinesettings.h"
#include "platform/http.h"
#include "platform/hyperlinkbox.h"
#include "platform/program.h"

#include <QWidget>

namespace shell {

bool ProbeInternet()
{
    // Any body at all counts as online; neither its content nor the status matters.
    return !platform::FetchUrl(Online().ProbeUrl).isEmpty();
}

void ShowBannerFrames()
{
    for (const QString &name : {names::kTopBannerFrame, names::kSideBannerFrame, names::kBottomBannerFrame}) {
        if (auto *frame = platform::Control<QWidget>(name))
            frame->setVisible(true);
    }
}

void OpenHelpPage() { platform::OpenHyperlink(platform::Control<platform::HyperlinkBox>(names::kHelpLink)); }

} // namespace shell
