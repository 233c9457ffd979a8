#include "meta/GameAndroidManager.h"

#include <cstdio>

#include "engine/Engine.h"
#include "meta/C_Shop_Layer.h"

std::function<void(int index)> GameAndroidManager::Payment_Service = &GameAndroidManager::Default_Payment_Service;

void GameAndroidManager::gameSmsPay(int index) {
    if (!Payment_Service) {
        std::fputs("lattice-monsters: the payment service cannot be reached; nothing was charged\n", stderr);
        // No answer would ever come and the shop would wait for ever: answer as a failure,
        // which credits nothing and lets the shop go on.
        smsFail();
        return;
    }
    Payment_Service(index);
}

void GameAndroidManager::Default_Payment_Service(int /*index*/) {
    eng::messageBox("Diamond packs cannot be bought in this edition of the game. Nothing was charged.",
                    "Shop");
    smsFail();
}

void GameAndroidManager::Test_Payment_Service(int /*index*/) { smsSuccessed(); }

void smsSuccessed() { C_Shop_Layer::sms_successed(); }

void smsFail() { C_Shop_Layer::sms_fail(); }

void exitApp() {}
