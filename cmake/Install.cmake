# The program looks for its content at ../share/emberline/content, so an installed tree can be moved as a whole.
install(TARGETS emberline DESTINATION bin)
install(DIRECTORY content DESTINATION share/emberline)
install(FILES packaging/emberline.desktop DESTINATION share/applications)
install(FILES packaging/emberline.svg DESTINATION share/icons/hicolor/scalable/apps)
