#include "app/GameTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    ember::app::RegisterGameTypes();
    return RUN_ALL_TESTS();
}
