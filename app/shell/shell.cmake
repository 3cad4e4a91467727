add_library(navelo_shell STATIC
  mainwindow.cpp
  waitwindow.cpp
  splashscreen.cpp
  aboutscreen.cpp
  parametersscreen.cpp
  errorlog.cpp
  singleinstance.cpp
  appsetup.cpp
)
target_include_directories(navelo_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(navelo_shell PUBLIC
  navelo_members navelo_chargingscreens navelo_finance navelo_telasdocumentos navelo_datascreens navelo_datawidgets navelo_data navelo_common navelo_style navelo_icons
  navelo_login navelo_update Qt6::Widgets Qt6::Network)

add_executable(navelo main.cpp)
target_link_libraries(navelo PRIVATE navelo_shell)
