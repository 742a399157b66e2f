# Hello world in AT&T syntax.
	.text
	.globl	_main
_main:
	pushl	%ebp
	movl	%esp, %ebp
	call	___main
	pushl	$greeting
	call	_puts
	addl	$4, %esp
	xorl	%eax, %eax
	leave
	ret

	.section .rdata,"dr"
greeting:
	.asciz	"hello, world"
