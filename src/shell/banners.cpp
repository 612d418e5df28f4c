#include "banners.h"

#include "names/controlnames.h"
#include "onlinesettings.h"
#include "platform/http.h"
#include "platform/hyperlinkbox.h"
#include "platform/program.h"
#include "platform/shapebox.h"

namespace shell {

bool ProbeInternet()
{
    // Any body that the fetch gives counts as online, whatever it holds.
    return !platform::FetchUrl(Online().ProbeUrl).isEmpty();
}

void ShowBannerFrames()
{
    for (const QString &name : {names::kTopBannerFrame, names::kSideBannerFrame, names::kBottomBannerFrame}) {
        if (auto *frame = platform::Control<platform::ShapeBox>(name))
            frame->setVisible(true);
    }
}

void OpenHelpPage() { platform::OpenHyperlink(platform::Control<platform::HyperlinkBox>(names::kHelpLink)); }

} // namespace shell
