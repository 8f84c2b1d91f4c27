#pragma once
// A save-slot screen: three slots with delete buttons and a confirmation popup. The game keeps one record,
// so no scene opens it; the delete buttons raise the popup, cancel closes it, back returns to the title.

#include "frame/script.h"
#include "platform/ui/button.h"

namespace hl {

class dataselect final : public Script<dataselect> {
  public:
    Ref<Button> data1Btn, data2Btn, data3Btn, data1XBtn, data2XBtn, data3XBtn, backBtn, popupOkBtn,
        popupCancelBtn;
    Ref<GameObject> XPopUp;
    bool deleteData1 = false, deleteData2 = false, deleteData3 = false;

    static void describe(ClassBuilder<dataselect>& c);

    void onCreate() override;
    void onStart() override;

    void OnClickData1() {}
    void OnClickData2() {}
    void OnClickData3() {}
    void OnClickData1X();
    void OnClickData2X();
    void OnClickData3X();
    void OnClickBack();
    void OnClickPopupOk() {}
    void OnClickPopupCancel();
};

}  // namespace hl
