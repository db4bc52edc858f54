# wxWidgets 3.2 through wx-config: the base library for the layers without a
# display, the GUI libraries for the application.
find_program(WX_CONFIG NAMES wx-config REQUIRED)
function(qiv_wx_target target libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Include the toolkit's headers as system headers: their warnings are not ours.
  string(REGEX REPLACE "(^| )-I" "\\1-isystem" cflags "${cflags}")
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  # The base library declares a build without windows; a target that sets
  # the property QIV_GUI (the application and its tests) uses the windows too.
  list(TRANSFORM cflags REPLACE "^-DwxUSE_GUI=0$" "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:QIV_GUI>>>:-DwxUSE_GUI=0>")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  add_library(${target} INTERFACE)
  target_compile_options(${target} INTERFACE ${cflags})
  target_link_libraries(${target} INTERFACE ${ldflags})
endfunction()
qiv_wx_target(qiv_wxbase_impl base)
add_library(qiv::wxbase ALIAS qiv_wxbase_impl)
if(QIV_BUILD_APP)
  qiv_wx_target(qiv_wxgui_impl "std,aui,gl,net")
  add_library(qiv::wxgui ALIAS qiv_wxgui_impl)
endif()
